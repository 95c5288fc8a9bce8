#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}
namespace novel {
class Engine;
}

namespace game {

class NovelMainView;
class StorySceneController;

// The story scenes' boot view: shows the title while the engine loads its boot data, then
// opens the main view at the saved start label (or the scenario's start label).
class NovelBootView : public engine::Component {
public:
    // Borrowed from the same scene.
    novel::Engine* engine = nullptr;
    engine::GameObject* title = nullptr;
    engine::GameObject* loadWait = nullptr;
    NovelMainView* mainUi = nullptr;
    // The play waits for it to find the system scene (null: no wait).
    StorySceneController* controller = nullptr;
    bool isWaitBoot = true;
    bool isWaitDownLoad = false;
    bool isWaitSplashScreen = false;
    // The prologue always starts at the engine's start label; a chapter at the saved one.
    bool isUseStartStoryLabel = true;
    // Without the saved label: where the play starts (empty: the engine's start label).
    std::string startLabel;

    void Start() override;
    std::string typeName() const override { return "NovelBootView"; }

private:
    engine::Routine CoStart();
};

}  // namespace game
