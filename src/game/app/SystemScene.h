#pragma once

#include "game/app/GameServices.h"

namespace engine {
class Scene;
class WebRequestPump;
}  // namespace engine

namespace game {

// Builds "System": one component of every manager, the system UI camera and canvas with the
// dialogs, the busy indicator, the touch block and the fade overlay, and the debug canvas
// (which the system controller removes at start).
// Content scenes draw their canvases below the system canvas. Of the system overlays, the fade
// sits above the dialogs and below the busy indicator and the touch block.
inline constexpr int SystemCanvasSortingOrder = 100;
inline constexpr int FadeSortingOrder = 1500;

// Each manager gets its service of `services` (borrowed).
void BuildSystemScene(engine::Scene& scene, const GameServices& services);

}  // namespace game
