/*
 * Builds the chapter scene from an asset bundle manifest and registers the builders of both story
 * scenes. The manifest comes from the download or the shipped folder, is indexed by a
 * BundleAssetFileManager, and that manager then supplies the sheet paths and serves as the
 * recipe's asset source. Manifest problems are logged and the scene is still built.
 */
#include <filesystem>
#include <memory>

#include "base/Log.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/BundleManifest.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "game/bundles/AssetBundleManager.h"
#include "game/define/AppDefine.h"
#include "game/define/SceneId.h"
#include "game/story/BundleAssetFileManager.h"
#include "game/story/StoryScene.h"
#include "game/story/StorySceneParts.h"

namespace game {

namespace {

// The in-game manifest of this run's download, or else the one shipped in the read-only data
// folder (a development build, a scene started on its own).
std::optional<engine::BundleManifest> InGameManifest(const std::filesystem::path& shipped) {
    // The downloaded manifest wins and is returned as a copy, so the scene's build does not depend
    // on the manager keeping its own.
    if (const engine::BundleManifest* downloaded = AssetBundleManager::GetInGameManifest()) {
        return *downloaded;
    }
    // The manifest bundle carries the target's name inside the InGame folder, so the target
    // appears twice in its path: <target>/InGame/<target>.
    auto bundle = engine::Bundle::Open(shipped / AssetBundleManager::GetBuildTargetName());
    if (!bundle) return std::nullopt;
    auto manifest = engine::BundleManifest::FromBundle(**bundle);
    // Both an unopened bundle and an unreadable manifest end as nullopt, which the caller logs as
    // one error.
    if (!manifest) return std::nullopt;
    return std::move(*manifest);
}

}  // namespace

void BuildInGameScene(engine::Scene& scene, const StorySceneOptions& options) {
    // The in-game set as the build lays it out: AssetBundle/<version>/<target>/InGame.
    const std::filesystem::path shipped =
        std::filesystem::path(engine::Application::streamingAssetsPath()) / "AssetBundle" /
        AppDefine::AssetBundleVersion / AssetBundleManager::GetBuildTargetName() / "InGame";
    auto files = std::make_shared<BundleAssetFileManager>(AssetBundleManager::cache());
    // Gives the file manager the shipped InGame folder even when the manifest came from the
    // download.
    files->SetFallbackFolder(shipped);
    StorySceneRecipe recipe;
    if (auto manifest = InGameManifest(shipped)) {
        auto content = files->IndexManifest(*manifest);
        if (content) {
            // Where the scenario engine's dynamic storage root points for bundles.
            files->AddManifest(
                *content, (std::filesystem::path("AssetBundle") / AppDefine::AssetBundleVersion /
                           "InGame" / AssetBundleManager::GetBuildTargetName())
                              .string());
        } else {
            base::Log::Error("story: " + content.error().message);
        }
    } else {
        base::Log::Error("story: no in-game manifest; the chapters cannot be read");
    }
    // Asked for only after the manifest has been indexed and added, since the paths come from the
    // same file manager.
    recipe.sheets = files->SheetPaths();
    recipe.assets = files;
    recipe.isPrologue = false;
    recipe.charaPictures[0] = "chara/Diruvo_Beast_Smile.png";
    recipe.charaPictures[1] = "chara/Rudizu_Beast_Smile.png";
    recipe.charaPictures[2] = "chara/Zaz_Beast_Smile.png";
    BuildStoryScene(scene, std::move(recipe), options);
}

// The options are copied into each builder, because the builders are called after this function
// has returned.
void RegisterStoryScenes(engine::SceneManager& scenes, StorySceneOptions options) {
    scenes.RegisterScene(std::string(SceneName(SceneId::InGame)),
                         [options](engine::Scene& scene) { BuildInGameScene(scene, options); });
    scenes.RegisterScene(std::string(SceneName(SceneId::Prologue)),
                         [options](engine::Scene& scene) { BuildPrologueScene(scene, options); });
}

}  // namespace game
