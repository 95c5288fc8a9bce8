#pragma once

namespace engine {
class Scene;
}

namespace game {

// Builds "Boot": the boot controller, which loads the system scene beneath when the
// application starts here.
void BuildBootScene(engine::Scene& scene);

}  // namespace game
