#pragma once

namespace engine {
class Scene;
}

namespace game {

// Builds "System": one component of every manager, the system UI camera and canvas with the
// fade overlay, and the debug canvas (which the system controller removes at start).
void BuildSystemScene(engine::Scene& scene);

}  // namespace game
