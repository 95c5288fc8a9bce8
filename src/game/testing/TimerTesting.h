/*
 * Sets up a complete small world for a timer test. TimerWorld's constructor points the application
 * at the given folder, registers a builder for the "System" scene, starts the player and then
 * applies the notice option. Tests reach the managers through their instances and advance frames
 * with Run or RunUntil. TimerFolder supplies the folder; declared before the TimerWorld, it is
 * destroyed after it, so the files stay in place while the world lives.
 */
#pragma once

// Test support for the interval timer, header only: a player on a virtual clock whose system
// scene holds the save store (files in a temporary folder), the text and element tables, the
// notification manager on a fake service and the timer; with a server origin also the network
// managers and the system overlays.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/platform/FakeNotificationService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/External/TextTableManager.h"
#include "game/inventory/ElementManager.h"
#include "game/net/Database.h"
#include "game/net/WebAPIManager.h"
#include "game/save/UserDataManager.h"
#include "game/story/LocalNotificationManager.h"
#include "game/story/TimerManager.h"
#include "game/system/SceneController.h"
#include "game/tables/ElementTableManager.h"
#include "game/testing/FrameRunning.h"
#include "game/testing/SaveStoreTesting.h"
#include "game/ui/SystemOverlays.h"

namespace game::testing {

// 2026-03-01 09:00:00 on the device's clock (local = UTC).
inline constexpr base::Ticks TimerTestStart = 639'079'524'000'000'000;

class TimerWorld {
public:
    // Read twice: the scene builder uses `network` to decide on the network managers, and the
    // constructor copies `notice` into the config record once the player has started.
    struct Options {
        bool network = false;
        bool notice = true;
    };

    // Delegates with a default Options, because a default argument written inside this class could
    // not yet use the nested struct's member initialisers.
    explicit TimerWorld(const std::filesystem::path& folder) : TimerWorld(folder, Options()) {}
    TimerWorld(const std::filesystem::path& folder, Options options)
        : m_options(options), player(std::make_unique<engine::VirtualClock>(TimerTestStart)) {
        // Done before the scene is built and again in the destructor, so that one test's
        // controller does not carry over into the next.
        SceneController::ResetInstance();
        // The data and cache folders lie under the test's folder, while content comes from the
        // source tree, so the managers read the project's own tables.
        engine::Application::SetFolders({(folder / "data").string(), (folder / "cache").string(),
                                         std::string(TOBIRUNE_SOURCE_DIR) + "/content"});
        // Fetched before the builder is registered because the lambda captures the pointer. It is
        // used only when `network` is set.
        engine::WebRequestPump* pump = &GiveRequestPump(player);
        player.sceneManager().RegisterScene("System", [this, pump](engine::Scene& scene) {
            engine::GameObject& managers = scene.CreateRoot("Managers");
            auto& store = managers.CreateChild("UserDataManager").AddComponent<UserDataManager>();
            store.Configure(TestSaveSettings(false));
            managers.CreateChild("TextTableManager")
                .AddComponent<External::TextTableManager>()
                .settings = {{engine::SystemLanguage::Japanese, {"text/ja.json"}}};
            managers.CreateChild("ElementTableManager").AddComponent<ElementTableManager>();
            managers.CreateChild("ElementManager").AddComponent<ElementManager>();
            // api() and database() dereference instances of these two components, so tests call
            // them only in a world made with `network` set.
            if (m_options.network) {
                managers.CreateChild("Database").AddComponent<Database>();
                managers.CreateChild("WebAPIManager")
                    .AddComponent<WebAPIManager>()
                    .SetTransport(pump);
            }
            // The service is a member of this object and is only borrowed here, so it has to
            // outlive the scene.
            managers.CreateChild("LocalNotificationManager")
                .AddComponent<LocalNotificationManager>()
                .m_service = &notifications;
            managers.CreateChild("TimerManager").AddComponent<TimerManager>();
            engine::GameObject& canvas = scene.CreateRoot("UICanvas");
            canvas.AddComponent<engine::ui::Canvas>();
            canvas.AddComponent<engine::ui::CanvasScaler>();
            BuildSystemOverlays(canvas);
        });
        player.Start("System");
        // Comes after Start because store() dereferences the instance that the scene builder adds.
        store().configData().notice = m_options.notice;
    }
    ~TimerWorld() {
        // Lifts a pause that a test may have left on before the player goes.
        player.SetPaused(false);
        SceneController::ResetInstance();
    }
    // The scene builder captures `this` and the notification manager holds the address of a
    // member, so the world must stay where it was made.
    TimerWorld(const TimerWorld&) = delete;
    TimerWorld& operator=(const TimerWorld&) = delete;

    TimerManager& timer() { return *TimerManager::instance(); }
    UserDataManager& store() { return *UserDataManager::instance(); }
    ElementManager& elements() { return *ElementManager::instance(); }
    WebAPIManager& api() { return *WebAPIManager::instance(); }
    Database& database() { return *Database::instance(); }
    UserSaveData::TimeData& time() { return store().timeData(); }
    engine::VirtualClock& clock() { return *player.virtualClock(); }
    // The record as the file holds it.
    UserSaveData::TimeData StoredTime() {
        // The success flag is dropped: a record that cannot be had reads as a default TimeData.
        bool ok = false;
        auto record = store().GetSaveData<UserSaveData::TimeData>(SaveDataType::Time, "", ok);
        return record.value_or(UserSaveData::TimeData{});
    }

    // Runs a routine on the timer's object and frames until it ends and `done` holds (or a few
    // seconds of real time pass: transfers are real).
    bool Run(engine::Routine routine, const std::function<bool()>& done = {}) {
        return RunRoutine(player, timer(), std::move(routine), done, m_options.network ? 2 : 0);
    }

    bool RunUntil(const std::function<bool()>& predicate, double realSeconds = 10.0) {
        return RunFramesUntil(player, predicate, realSeconds, m_options.network ? 2 : 0);
    }

    engine::FakeNotificationService notifications;
    base::CapturingLogSink log;

private:
    Options m_options;

public:
    // Declared last so that it is built after the members its scene uses, m_options and
    // notifications, and destroyed before them.
    engine::Player player;
};

// A fresh temporary folder per test, removed afterwards.
class TimerFolder {
public:
    // Must run inside a test, since GoogleTest has no current test info outside one. The path
    // depends on tag, process id and test name, so two folders in one test need different tags.
    explicit TimerFolder(const std::string& tag) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests have slashes in their names, which would nest folders: suite
        // "All/Timer" with test "Ends/0" becomes "All_Timer-Ends_0".
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        m_path = std::filesystem::temp_directory_path() /
                 ("tobirune-" + tag + "-" + std::to_string(::getpid()) + "-" + name);
        // Clears what an earlier run with the same process id and test name may have left.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TimerFolder() {
        // The error_code overload reports a failed removal here and not by an exception, which
        // must not leave a destructor.
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace game::testing
