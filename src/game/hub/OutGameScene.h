#pragma once

namespace engine {
class Renderer;
class Scene;
}  // namespace engine

namespace game {

// The layout file of the hub: the time-zone hours and the page transition's settings.
inline constexpr const char* OutGameLayoutPath = "layout/hub.json";

// Builds the hub scene "OutGame": backgrounds, the seven pages, header and footer, the
// tutorial overlay and the controllers. Interface pictures are made on `pictures` (borrowed;
// it must outlive the scene); without one the scene draws colour blocks in their place.
void BuildOutGameScene(engine::Scene& scene, engine::Renderer* pictures);

}  // namespace game
