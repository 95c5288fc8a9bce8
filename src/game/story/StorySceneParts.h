#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/story/StoryScene.h"

namespace novel {
class AssetFileManager;
class Engine;
}  // namespace novel

namespace game {

class StorySceneController;

// What a story scene is built from: where the scenario comes from and how its pictures are
// named. The builder makes the engine, the playback view and every game component around it.
struct StorySceneRecipe {
    // Owns the scenario's files; the engine boots from `sheets` through it, or from `script`.
    std::shared_ptr<novel::AssetFileManager> assets;
    std::vector<std::string> sheets;
    bool isPrologue = false;
    // Each character's picture on the route choice, by asset path ("" for none).
    std::string charaPictures[3];
};

void BuildStoryScene(engine::Scene& scene, StorySceneRecipe recipe,
                     const StorySceneOptions& options);

}  // namespace game
