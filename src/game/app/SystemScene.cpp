#include "game/app/SystemScene.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/External/Localizer.h"
#include "game/External/TextTableManager.h"
#include "game/audio/AudioManager.h"
#include "game/app/SystemManagers.h"
#include "game/save/ParamAccessesManager.h"
#include "game/save/UserDataManager.h"
#include "game/story/LocalNotificationManager.h"
#include "game/story/TimerConnectResumeHold.h"
#include "game/story/TimerManager.h"
#include "game/system/Fade.h"
#include "game/system/ScreenManager.h"
#include "game/system/SystemController.h"
#include "game/tables/AssetPathTableManager.h"
#include "game/tables/CharacterImageManager.h"
#include "game/tables/ElementTableManager.h"
#include "game/tables/EndingDataManager.h"
#include "game/tables/InitialItemTableManager.h"
#include "game/tables/ItemDataManager.h"
#include "game/tables/ShopDataManager.h"
#include "game/tables/StampDataManager.h"
#include "game/tables/StillDataManager.h"
#include "game/ui/SystemOverlays.h"
#include "game/ui/WebViewManager.h"

namespace game {
namespace {

void AddManagers(engine::GameObject& managers, const GameServices& services) {
    // The save store first: other managers' set-up may read the records.
    managers.AddComponent<UserDataManager>();
    managers.AddComponent<ParamAccessesManager>();
    managers.AddComponent<AssetPathTableManager>();
    managers.AddComponent<CharacterImageManager>();
    managers.AddComponent<ElementTableManager>();
    managers.AddComponent<EndingDataManager>();
    managers.AddComponent<InitialItemTableManager>();
    managers.AddComponent<ItemDataManager>();
    managers.AddComponent<ShopDataManager>();
    managers.AddComponent<StampDataManager>();
    managers.AddComponent<StillDataManager>();
    // Code reads the Japanese texts; scene labels the current language's.
    managers.AddComponent<External::TextTableManager>().settings = {
        {engine::SystemLanguage::Japanese, {"text/ja.json"}},
        {engine::SystemLanguage::ChineseSimplified, {"text/zh-Hans.json"}}};
    managers.AddComponent<External::Localizer>();
    managers.AddComponent<ScreenManager>().m_service = services.screen;
    managers.AddComponent<AudioManager>();
    AddNetworkManagers(managers, services.requests);
    // The interval timer reads the store and the server; it cancels notifications at start.
    managers.AddComponent<LocalNotificationManager>().m_service = services.notifications;
    managers.AddComponent<TimerManager>();
    auto& webView = managers.AddComponent<WebViewManager>();
    webView.m_webViewObject = services.webView;
    webView.m_connectResume = std::make_unique<TimerConnectResumeHold>();
}

}  // namespace

void BuildSystemScene(engine::Scene& scene, const GameServices& services) {
    // Managers wake first, in this order; each initialises when it wakes or on first use.
    engine::GameObject& managers = scene.CreateRoot("Managers");
    AddManagers(managers, services);

    engine::GameObject& camera = scene.CreateRoot("UICamera");
    engine::GameObject& canvas = scene.CreateRoot("UICanvas");
    auto& uiCanvas = canvas.AddComponent<engine::ui::Canvas>();
    uiCanvas.SetSortingOrder(SystemCanvasSortingOrder);
    canvas.AddComponent<engine::ui::CanvasScaler>();

    // Dialogs, the busy indicator and the touch block, each on its own sorted canvas.
    const SystemOverlays overlays = BuildSystemOverlays(canvas);
    if (auto* webView = managers.GetComponent<WebViewManager>()) {
        webView->m_dialog = overlays.dialogWebView;
    }

    // The fade covers the content and catches the pointer while shown; the busy indicator, the
    // dialogs and the touch block stay above it.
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
    controller.m_permissionService = services.permissions;
    controller.m_uiCamera = &camera;
    controller.m_uiCanvas = &canvas;
    controller.m_debugUiCanvas = &debugCanvas;
}

}  // namespace game
