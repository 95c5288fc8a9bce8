#include <filesystem>
#include <memory>

#include "engine/core/Application.h"
#include "game/story/StoryScene.h"
#include "game/story/StorySceneParts.h"
#include "novel/FolderAssetFileManager.h"

namespace game {

void BuildPrologueScene(engine::Scene& scene, const StorySceneOptions& options) {
    // Shipped inside the game, as a scenario folder: its sheets, and its pictures and sounds in
    // "assets". It plays before anything is downloaded.
    const std::filesystem::path folder =
        std::filesystem::path(engine::Application::streamingAssetsPath()) / "scenario" / "prologue";
    StorySceneRecipe recipe;
    recipe.assets = std::make_shared<novel::FolderAssetFileManager>(folder / "assets");
    recipe.script = StorySceneRecipe::ReadFolder(folder);
    recipe.isPrologue = true;
    recipe.charaPictures[0] = "chara/Diruvo_Beast_Smile.png";
    recipe.charaPictures[1] = "chara/Rudizu_Beast_Smile.png";
    recipe.charaPictures[2] = "chara/Zaz_Beast_Smile.png";
    BuildStoryScene(scene, std::move(recipe), options);
}

}  // namespace game
