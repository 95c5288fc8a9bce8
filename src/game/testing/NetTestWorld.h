#pragma once

// Test support, header only: a player on a virtual clock with a system scene holding the
// managers the server code needs, pointed at a given origin.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/net/testing/TestPeer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/External/TextTableManager.h"
#include "game/inventory/ElementManager.h"
#include "game/net/Database.h"
#include "game/net/WebAPIManager.h"
#include "game/system/Indicator.h"
#include "game/system/SceneController.h"
#include "game/tables/ElementTableManager.h"
#include "game/testing/FrameRunning.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogOk.h"
#include "game/ui/SystemOverlays.h"

namespace game::testing {

class NetTestWorld {
public:
    explicit NetTestWorld(const std::filesystem::path& folder)
        : player(std::make_unique<engine::VirtualClock>()) {
        SceneController::ResetInstance();
        engine::Application::SetFolders({(folder / "data").string(), (folder / "cache").string(),
                                         std::string(TOBIRUNE_SOURCE_DIR) + "/content"});
        engine::WebRequestPump* pump = &GiveRequestPump(player);
        player.sceneManager().RegisterScene("System", [pump](engine::Scene& scene) {
            engine::GameObject& managers = scene.CreateRoot("Managers");
            managers.CreateChild("TextTableManager")
                .AddComponent<External::TextTableManager>()
                .settings = {{engine::SystemLanguage::Japanese, {"text/ja.json"}}};
            managers.CreateChild("ElementTableManager").AddComponent<ElementTableManager>();
            managers.CreateChild("Database").AddComponent<Database>();
            managers.CreateChild("WebAPIManager").AddComponent<WebAPIManager>().SetTransport(pump);
            managers.CreateChild("ElementManager").AddComponent<ElementManager>();
            engine::GameObject& canvas = scene.CreateRoot("UICanvas");
            canvas.AddComponent<engine::ui::Canvas>();
            canvas.AddComponent<engine::ui::CanvasScaler>();
            BuildSystemOverlays(canvas);
        });
        player.Start("System");
    }
    ~NetTestWorld() { SceneController::ResetInstance(); }

    void Connect(const std::string& origin, const std::string& caFile) {
        WebAPIManager::instance()->Configure(origin, caFile);
    }

    WebAPIManager& api() { return *WebAPIManager::instance(); }
    DialogOk& okDialog() { return *Dialog::instance()->GetDialog<DialogOk>(Dialog::Type::Ok); }
    Database& database() { return *Database::instance(); }
    ElementManager& elements() { return *ElementManager::instance(); }

    // Runs a routine on the web API manager's object and frames until it ends and `done`
    // holds (or a few seconds of real time pass: the transfers are real).
    bool Run(engine::Routine routine, const std::function<bool()>& done = {}) {
        return RunRoutine(player, api(), std::move(routine), done);
    }

    bool RunUntil(const std::function<bool()>& predicate, double realSeconds = 10.0) {
        return RunFramesUntil(player, predicate, realSeconds);
    }

    base::CapturingLogSink log;
    engine::Player player;
};

// A NetTestWorld connected to a loopback peer that answers as the test tells it to.
class PeerTest : public ::testing::Test {
protected:
    PeerTest() : folder(TestFolder("peer")), world(folder) {
        auto started = engine::TestPeer::Start();
        EXPECT_TRUE(started);
        peer = std::move(started).value();
        world.Connect(peer->origin(), "");
    }
    ~PeerTest() override {
        peer->Stop();
        std::filesystem::remove_all(folder);
    }

    // Every request is answered with this JSON body.
    void Answer(std::string body) {
        peer->SetHandler([body](const engine::TestPeer::Request&) {
            return engine::TestPeer::Response{200, {{"Content-Type", "application/json"}}, body};
        });
    }

    std::filesystem::path folder;
    NetTestWorld world;
    std::unique_ptr<engine::TestPeer> peer;
};

}  // namespace game::testing
