#pragma once

namespace engine {
class Renderer;
class Scene;
}  // namespace engine

namespace game {

// Fills the shop page of a built OutGame scene: the ShopController on its own root object,
// wired to the scene's page switcher, and the page's list, dots, scroll buttons and balance.
// Does nothing (logged) when the scene has no hub.
void BuildShopPage(engine::Scene& scene, engine::Renderer* renderer);

}  // namespace game
