/*
 * Plays one scenario folder as a scene. The sheets are loaded and the label is checked first; then
 * a recipe is filled in, registered as a scene builder and started by name. Both checks return
 * before the player is touched, so a failed call registers and starts nothing.
 */
#include "game/story/WriterPlay.h"

#include <memory>

#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "game/story/StorySceneParts.h"
#include "novel/FolderAssetFileManager.h"
#include "novel/ScenarioChecker.h"
#include "novel/ui/NovelScene.h"

namespace game {

base::Status StartWriterPlay(engine::Player& player, const WriterPlayOptions& options,
                             engine::Renderer* renderer, engine::InputSystem* input) {
    auto script = novel::ui::LoadScenarioFolder(options.folder);
    if (!script) {
        return base::Error::Make(script.error().code, "cannot play " + options.folder.string() +
                                                          ": " + script.error().message);
    }
    // An empty label skips the check and goes into the recipe as it is.
    if (!options.label.empty()) {
        if (auto found = novel::CheckLabel(**script, options.label); !found) {
            return base::Error::Make(found.error().code, "cannot play " + options.folder.string() +
                                                             ": " + found.error().message);
        }
    }
    StorySceneRecipe recipe;
    recipe.assets = std::make_shared<novel::FolderAssetFileManager>(options.folder / "assets");
    recipe.script = *script;
    recipe.isWriterPlay = true;
    recipe.startLabel = options.label;
    if (options.watch) recipe.watchFolder = options.folder;
    recipe.charaPictures[0] = "chara/Diruvo_Beast_Smile.png";
    recipe.charaPictures[1] = "chara/Rudizu_Beast_Smile.png";
    recipe.charaPictures[2] = "chara/Zaz_Beast_Smile.png";
    const StorySceneOptions sceneOptions{renderer, input};
    // The builder keeps its own recipe because it can run after this call's locals are gone. The
    // renderer and input are held as plain pointers, so they must stay valid for as long as it can
    // run.
    player.sceneManager().RegisterScene(
        WriterPlayOptions::SceneName,
        [recipe = std::move(recipe), sceneOptions](engine::Scene& scene) {
            BuildStoryScene(scene, recipe, sceneOptions);
        });
    player.Start(WriterPlayOptions::SceneName);
    return base::Ok();
}

}  // namespace game
