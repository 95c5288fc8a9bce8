#pragma once

namespace engine {
class Scene;
}

namespace game {

// Builds "System": one component of every manager, the system UI camera and canvas with the
// fade overlay, and the debug canvas (which the system controller removes at start).
// Content scenes draw their canvases below the system canvas (dialogs, indicator, touch block),
// and the fade above everything.
inline constexpr int SystemCanvasSortingOrder = 100;
inline constexpr int FadeSortingOrder = 1000;

void BuildSystemScene(engine::Scene& scene);

}  // namespace game
