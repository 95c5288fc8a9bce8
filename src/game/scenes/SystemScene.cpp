#include "game/scenes/SystemScene.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/app/Fade.h"
#include "game/app/ScreenManager.h"
#include "game/app/SystemController.h"

namespace game {

void BuildSystemScene(engine::Scene& scene) {
    // Managers wake first, in this order; each initialises when it wakes or on first use.
    engine::GameObject& managers = scene.CreateRoot("Managers");
    managers.AddComponent<ScreenManager>();

    engine::GameObject& camera = scene.CreateRoot("UICamera");
    engine::GameObject& canvas = scene.CreateRoot("UICanvas");
    auto& uiCanvas = canvas.AddComponent<engine::ui::Canvas>();
    uiCanvas.SetSortingOrder(SystemCanvasSortingOrder);
    canvas.AddComponent<engine::ui::CanvasScaler>();

    // The fade covers everything, dialogs included, and catches the pointer while shown.
    engine::GameObject& fade = canvas.CreateChild("Fade");
    fade.transform().SetFill();
    auto& fadeCanvas = fade.AddComponent<engine::ui::Canvas>();
    fadeCanvas.SetOverrideSorting(true);
    fadeCanvas.SetSortingOrder(FadeSortingOrder);
    fade.AddComponent<engine::ui::Image>();
    fade.AddComponent<Fade>();
    engine::GameObject& debugCanvas = scene.CreateRoot("DebugUICanvas");

    // Last, so that its start-up sees every manager awake.
    auto& controller = scene.CreateRoot("SystemController").AddComponent<SystemController>();
    controller.m_uiCamera = &camera;
    controller.m_uiCanvas = &canvas;
    controller.m_debugUiCanvas = &debugCanvas;
}

}  // namespace game
