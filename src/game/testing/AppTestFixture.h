#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Player.h"
#include "game/app/GameScenes.h"
#include "game/bundles/ResourceLoader.h"
#include "game/system/BaseController.h"
#include "game/system/SceneController.h"
#include "game/testing/FrameRunning.h"

namespace game::testing {

// A content scene controller as the later scenes have one: checks the system scene, then
// counts how often its continuation ran.
class ContentController : public BaseController {
public:
    explicit ContentController(SceneId id) : m_id(id) {}
    int readyCount = 0;

protected:
    void Start() override {
        CheckSystemScene(m_id, [this] {
            ++readyCount;
            RequestSceneChangeFadeIn();
        });
    }

private:
    SceneId m_id;
};

// Save and cache folders of one test, removed afterwards; content from the source tree.
class TestFolders {
public:
    TestFolders() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        m_root = std::filesystem::temp_directory_path() /
                 ("tobirune-app-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(m_root);
        engine::Application::SetFolders({(m_root / "data").string(), (m_root / "cache").string(),
                                         std::string(TOBIRUNE_SOURCE_DIR) + "/content"});
    }
    ~TestFolders() {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    const std::filesystem::path& root() const { return m_root; }

private:
    std::filesystem::path m_root;
};

// A fresh run of the game's scenes on a virtual clock, with the log captured. "OutGame" is a
// stand-in content scene with a ContentController.
class AppTest : public ::testing::Test {
protected:
    AppTest() : player(std::make_unique<engine::VirtualClock>()) {
        SceneController::ResetInstance();
        ResourceLoader::ResetInstance();
        RegisterGameScenes(player.sceneManager(), nullptr, &GiveRequestPump(player));
        player.sceneManager().RegisterScene("OutGame", [](engine::Scene& scene) {
            scene.CreateRoot("OutGameController").AddComponent<ContentController>(SceneId::OutGame);
        });
    }
    ~AppTest() override {
        SceneController::ResetInstance();
        ResourceLoader::ResetInstance();
    }

    bool IsLoaded(const std::string& name) {
        return player.sceneManager().GetSceneByName(name) != nullptr;
    }
    int SceneCount(const std::string& name) {
        int count = 0;
        for (engine::Scene* scene : player.sceneManager().scenes()) {
            if (scene->name() == name && scene->IsValid()) ++count;
        }
        return count;
    }

    TestFolders folders;
    base::CapturingLogSink log;
    engine::Player player;
};

}  // namespace game::testing
