#pragma once

// Test support for the hub, header only: a run of the game's real scenes on a virtual clock,
// with save files in a temporary folder, the built content (bundles and hub pictures), an
// off-screen renderer for pictures, fake notifications and web view and, when a server is given, the game
// server on loopback. The fixture stands in for the boot: it registers or looks up the
// player, fetches the access point and restores the server's copy of the save data before it
// opens the hub.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "base/DateTime.h"
#include "engine/core/GameObject.h"
#include "base/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/FakeNotificationService.h"
#include "engine/platform/FakeWebViewService.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/Text.h"
#include "game/system/BlockRaycastMask.h"
#include "game/system/Fade.h"
#include "game/bundles/ResourceLoader.h"
#include "game/system/SceneController.h"
#include "game/system/SystemController.h"
#include "game/bundles/AssetBundleManager.h"
#include "game/hub/HubJoin.h"
#include "game/hub/OutGameController.h"
#include "game/hub/OutGameUITransitionController.h"
#include "game/inventory/ElementManager.h"
#include "game/net/WebAPIManager.h"
#include "game/save/UserDataManager.h"
#include "game/app/GameScenes.h"
#include "game/story/LocalNotificationManager.h"
#include "game/story/TimerManager.h"
#include "game/testing/FrameRunning.h"
#include "game/testing/LocalServer.h"

namespace game::testing {

// 2026-03-01 09:00:00 on the device's clock (local = UTC).
inline constexpr base::Ticks HubTestStart = 639'079'524'000'000'000;
inline constexpr base::Ticks HourTicks = 3600LL * base::TicksPerSecond;

// The ticks of `hour`:`minute` on the test's day.
inline base::Ticks HubTestTime(int hour, int minute) {
    return HubTestStart + (hour - 9) * HourTicks + minute * 60LL * base::TicksPerSecond;
}

class HubWorld {
public:
    // `server` may be null: no server is joined, and requests have nowhere to go.
    // `text`: whether the off-screen frames draw text (for screenshots a person looks at). With
    // `devices` the photo mode is the real one on those (fake) device services, and their
    // permissions are the run's; without, it is a stand-in.
    HubWorld(const std::filesystem::path& folder, const LocalServer* server,
             base::Ticks start = HubTestStart,
             engine::ui::OffscreenTarget::Text text = engine::ui::OffscreenTarget::Text::None,
             engine::FakePlatform* devices = nullptr)
        : m_server(server), player(std::make_unique<engine::VirtualClock>(start)) {
        SceneController::ResetInstance();
        ResourceLoader::ResetInstance();
        AssetBundleManager::ResetForTesting();
        engine::Application::SetFolders({(folder / "data").string(), (folder / "cache").string(),
                                         std::string(TOBIRUNE_BINARY_DIR) + "/content"});
        WebAPIManager::SetServerOverride(server ? server->origin() : "https://127.0.0.1:9",
                                         server ? server->caFile() : "");
        auto target = engine::ui::OffscreenTarget::Create(1280, 720, text);
        EXPECT_TRUE(target.ok());
        offscreen = std::move(target).value();
        AssetBundleManager::SetRenderer(&offscreen->renderer());
        AssetBundleManager::InstallSceneBundleLoader();
        engine::ui::Canvas::SetScreenSize({1280.0f, 720.0f});
        GameServices services;
        services.pictures = &offscreen->renderer();
        services.requests = &GiveRequestPump(player);
        services.notifications = &notifications;
        services.webView = &webView;
        if (devices) {
            services.permissions = &devices->permissions();
            services.screen = &devices->screen();
            services.cameras = &devices->cameras();
            services.imagePicker = &devices->imagePicker();
            services.photos = &devices->photos();
            services.share = &devices->share();
        }
        RegisterGameScenes(player.sceneManager(), services);
        // The boot is the fixture's; the story and (without devices) the photo mode are empty
        // stand-ins that show they were reached.
        for (const char* name : {"Boot", "InGame", "PhotoShoot"}) {
            if (devices && std::string(name) == "PhotoShoot") continue;
            player.sceneManager().RegisterScene(name, [name](engine::Scene& scene) {
                scene.CreateRoot(std::string(name) + "Reached");
            });
        }
        if (devices) {
            m_devicesSubscription = player.beforeUpdate.Subscribe([devices] { devices->Update(); });
        }
        events = std::make_unique<engine::ui::EventSystem>(player.sceneManager());
        inputModule = std::make_unique<engine::ui::InputModule>(input, *events);
        m_inputSubscription = inputModule->AttachTo(player);
        player.Start("System");
        EXPECT_TRUE(RunUntil([] { return SceneController::instance().IsExist(SceneId::Boot); }));
    }

    ~HubWorld() {
        player.SetPaused(false);
        m_inputSubscription.Dispose();
        AssetBundleManager::ResetForTesting();
        SceneController::ResetInstance();
        ResourceLoader::ResetInstance();
        WebAPIManager::SetServerOverride("", "");
    }
    HubWorld(const HubWorld&) = delete;
    HubWorld& operator=(const HubWorld&) = delete;

    UserDataManager& store() { return *UserDataManager::instance(); }
    TimerManager& timer() { return *TimerManager::instance(); }
    WebAPIManager& api() { return *WebAPIManager::instance(); }
    ElementManager& elements() { return *ElementManager::instance(); }
    engine::VirtualClock& clock() { return *player.virtualClock(); }
    OutGameController& hub() {
        return *player.sceneManager().GetSceneByName("OutGame")->Find("OutGameController")
                    ->GetComponent<OutGameController>();
    }
    OutGameUITransitionController& transition() {
        return *Find("OutGame/Canvas/Transition")->GetComponent<OutGameUITransitionController>();
    }
    bool IsLoaded(const std::string& name) {
        return player.sceneManager().GetSceneByName(name) != nullptr;
    }
    engine::GameObject* Find(const std::string& path) {
        const auto slash = path.find('/');
        engine::Scene* scene = player.sceneManager().GetSceneByName(path.substr(0, slash));
        return scene ? scene->Find(path.substr(slash + 1)) : nullptr;
    }
    std::string TextAt(const std::string& path) {
        engine::GameObject* object = Find(path);
        auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : "<no text at " + path + ">";
    }
    bool IsActive(const std::string& path) {
        engine::GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }

    // The boot's part: the player registered (or known from the saved identity), the access
    // point and the server's time fetched, the server's copy of the save data restored and the
    // element totals read.
    void Join() {
        ASSERT_NE(m_server, nullptr);
        auto joined = std::make_shared<HubJoin::Outcome>();
        ASSERT_TRUE(Run(HubJoin::CoJoin(joined), [&] { return joined->done; }));
        ASSERT_TRUE(joined->success);
        ASSERT_TRUE(RunUntil([&] { return timer().hasNetworkDate(); }));
    }

    // Adds amounts to the player's server elements and waits for the totals.
    void AddElements(std::vector<wire::DbElement> amounts) {
        bool added = false;
        auto onAdded = [&](const auto&) { added = true; };
        ASSERT_TRUE(Run(elements().AddElementList(std::move(amounts), onAdded, {}),
                        [&] { return added; }));
    }

    // Goes from the boot to the hub as the boot does, and waits until it is set up, its
    // pictures are in and the screen has faded in.
    void OpenHub() {
        SystemController::instance()->GotoOutGame(
            SystemController::instance()->CoUnloadCurrentScene());
        ASSERT_TRUE(RunUntil([&] {
            return IsLoaded("OutGame") && hub().isReady() && !Fade::instance()->isRunning &&
                   !transition().isAnimating() && !IsLoaded("Boot");
        }));
        RunUntil([&] { return hub().pictures().isDisplayed() || !WantsPicture(); }, 5.0);
    }

    bool WantsPicture() {
        const auto id = store().storyData().charaId;
        return id >= AppDefine::CharaId::Diruvo && id <= AppDefine::CharaId::Zaz;
    }

    // A finger's tap through the event system at the object's centre; fails when covered.
    base::Status Click(const std::string& path) { return events->SimulateClick(path); }

    // Draws the current frame off screen and saves it as BUILD/screens/`name` (folders made),
    // for a person to look at; text shows only in a world made with text.
    base::Status SaveScreenshot(const std::string& name) {
        engine::ui::UiRenderer renderer(offscreen->renderer(), offscreen->textRenderer());
        renderer.RenderFrame(player.sceneManager());
        if (auto captured = offscreen->Capture(); !captured.ok()) return captured;
        const auto file = std::filesystem::path(TOBIRUNE_BINARY_DIR) / "screens" / name;
        std::filesystem::create_directories(file.parent_path());
        return offscreen->SavePng(file.string());
    }

    // The mouse's press and release at the object's centre, as a desktop player clicks.
    void MouseClick(const std::string& path) {
        auto center = engine::ui::EventSystem::ScreenCenter(*Find(path));
        ASSERT_TRUE(center.ok());
        const engine::Vector2 window{center->x, 720.0f - center->y};
        input.BeginFrame();
        input.InjectMouseDown(window);
        player.RunFrame(engine::Player::DefaultFrameSeconds);
        input.BeginFrame();
        input.InjectMouseUp(window);
        player.RunFrame(engine::Player::DefaultFrameSeconds);
        input.BeginFrame();
    }

    // The player leaves for `seconds` (both clocks jump) and comes back.
    void Away(double seconds) {
        player.SetPaused(true);
        clock().Advance(seconds);
        player.SetPaused(false);
    }

    bool Run(engine::Routine routine, const std::function<bool()>& done = {}) {
        return RunRoutine(player, *WebAPIManager::instance(), std::move(routine), done,
                          m_server ? 2 : 0);
    }
    bool RunUntil(const std::function<bool()>& predicate, double realSeconds = 10.0) {
        return RunFramesUntil(player, predicate, realSeconds, m_server ? 2 : 0);
    }
    // Game time, frame by frame.
    void Wait(double seconds) {
        input.BeginFrame();
        player.RunFor(seconds);
    }

    base::CapturingLogSink log;
    engine::FakeNotificationService notifications;
    engine::FakeWebViewService webView;
    std::unique_ptr<engine::ui::OffscreenTarget> offscreen;
    engine::InputSystem input;

private:
    const LocalServer* m_server;

public:
    engine::Player player;
    std::unique_ptr<engine::ui::EventSystem> events;
    std::unique_ptr<engine::ui::InputModule> inputModule;

private:
    engine::Subscription m_inputSubscription;
    engine::Subscription m_devicesSubscription;
};

}  // namespace game::testing
