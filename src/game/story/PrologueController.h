#pragma once

#include "game/story/StorySceneController.h"

namespace game {

// The prologue scene's controller: always starts at "Start"; at the end it marks the prologue
// seen, starts the first wait, mirrors the story to the server and goes to the content download.
class PrologueController : public StorySceneController {
public:
    PrologueController() : StorySceneController(SceneId::Prologue) {}

    void GotoAssetBundleDownload();

    std::string typeName() const override { return "PrologueController"; }

protected:
    void OnSystemReady() override;
    engine::Routine CoEndScenario() override;
};

}  // namespace game
