#include "game/shop/ShopPage.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/hub/OutGameUITransitionController.h"
#include "game/shop/ShopController.h"

namespace game {

void BuildShopPage(engine::Scene& scene, engine::Renderer* /*renderer*/) {
    engine::GameObject* holder = scene.Find("Canvas/Transition");
    auto* transition = holder ? holder->GetComponent<OutGameUITransitionController>() : nullptr;
    if (!transition) {
        base::Log::Error("ShopPage: the scene has no page switcher; no shop is built");
        return;
    }
    auto& controller = scene.CreateRoot("ShopController").AddComponent<ShopController>();
    controller.m_controller = transition;
}

}  // namespace game
