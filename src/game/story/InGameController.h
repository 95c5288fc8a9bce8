#pragma once

#include "game/story/StorySceneController.h"

namespace game {

// The story scene's controller: at the end of a chapter (or an after-story) it decides the
// ending, starts the next wait, mirrors the story to the server and returns to the hub.
class InGameController : public StorySceneController {
public:
    InGameController() : StorySceneController(SceneId::InGame) {}

    // Back to the hub; an after-story's start label returns to the saved chapter.
    void GotoOutGame();

    std::string typeName() const override { return "InGameController"; }

protected:
    void OnSystemReady() override;
    engine::Routine CoEndScenario() override;
};

}  // namespace game
