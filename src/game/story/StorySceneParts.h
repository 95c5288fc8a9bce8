#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/story/StoryScene.h"

namespace novel {
class AssetFileManager;
class Engine;
class Script;
}  // namespace novel

namespace game {

class StorySceneController;

// What a story scene is built from: where the scenario comes from and how its pictures are
// named. The builder makes the engine, the playback view and every game component around it.
struct StorySceneRecipe {
    // Owns the scenario's files; the engine boots from `sheets` through it, or from `script`
    // when that is set.
    std::shared_ptr<novel::AssetFileManager> assets;
    std::vector<std::string> sheets;
    std::shared_ptr<const novel::Script> script;
    bool isPrologue = false;
    // A writer's play of a scenario folder: no end sequence (the end card shows instead), no
    // system scene needed; it starts at `startLabel` and, with `watchFolder`, reloads edited
    // sheets.
    bool isWriterPlay = false;
    std::string startLabel;
    std::filesystem::path watchFolder;
    // Each character's picture on the route choice, by asset path ("" for none).
    std::string charaPictures[3];

    // Every sheet of a scenario folder, parsed; mistakes are logged with file and line and what
    // could be read still plays. Null when the folder has no sheet.
    static std::shared_ptr<const novel::Script> ReadFolder(const std::filesystem::path& folder);
};

void BuildStoryScene(engine::Scene& scene, StorySceneRecipe recipe,
                     const StorySceneOptions& options);

}  // namespace game
