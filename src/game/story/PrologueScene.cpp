#include <filesystem>
#include <memory>

#include "engine/core/Application.h"
#include "game/story/StoryScene.h"
#include "game/story/StorySceneParts.h"
#include "novel/FolderAssetFileManager.h"

namespace game {

void BuildPrologueScene(engine::Scene& scene, const StorySceneOptions& options) {
    // Shipped inside the game: it plays before anything is downloaded.
    const std::filesystem::path folder =
        std::filesystem::path(engine::Application::streamingAssetsPath()) / "scenario" / "prologue";
    StorySceneRecipe recipe;
    recipe.assets = std::make_shared<novel::FolderAssetFileManager>(folder);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".tsv") {
            recipe.sheets.push_back(entry.path().filename().string());
        }
    }
    std::sort(recipe.sheets.begin(), recipe.sheets.end());
    recipe.isPrologue = true;
    recipe.charaPictures[0] = "assets/chara/diruvo.png";
    recipe.charaPictures[1] = "assets/chara/rudizu.png";
    recipe.charaPictures[2] = "assets/chara/zaz.png";
    BuildStoryScene(scene, std::move(recipe), options);
}

}  // namespace game
