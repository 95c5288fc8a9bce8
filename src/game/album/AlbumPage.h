#pragma once

namespace engine {
class Renderer;
class Scene;
}  // namespace engine

namespace game {

// Fills the album page of a built OutGame scene: the AlbumController on its own root object,
// wired to the scene's page switcher; the tabs, four thumbnail slots with their captions on
// the page; and the full-size still over the whole canvas. Does nothing (logged) when the
// scene has no hub.
void BuildAlbumPage(engine::Scene& scene, engine::Renderer* renderer);

}  // namespace game
