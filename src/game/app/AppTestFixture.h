#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "game/app/BaseController.h"
#include "game/app/ResourceLoader.h"
#include "game/app/SceneController.h"
#include "game/scenes/GameScenes.h"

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

// A fresh run of the game's scenes on a virtual clock, with the log captured. "OutGame" is a
// stand-in content scene with a ContentController.
class AppTest : public ::testing::Test {
protected:
    AppTest() : player(std::make_unique<engine::VirtualClock>()) {
        SceneController::ResetInstance();
        ResourceLoader::ResetInstance();
        RegisterGameScenes(player.sceneManager());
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

    engine::CapturingLogSink log;
    engine::Player player;
};

}  // namespace game::testing
