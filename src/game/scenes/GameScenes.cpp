/*
 * Ties scene names to the functions that build them, so the scene manager can create a scene from
 * its name.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/app/SceneId.h"
#include "game/bundles/AssetBundleDownloadScene.h"
#include "game/debug/NetDebugController.h"
#include "game/debug/NetDebugScene.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/SystemScene.h"
#include "game/ui/DialogGalleryController.h"
#include "game/ui/DialogGalleryScene.h"

namespace game {

void RegisterGameScenes(engine::SceneManager& scenes, engine::Renderer* pictures) {
    scenes.RegisterScene(std::string(SceneName(SceneId::System)), BuildSystemScene);
    // The lambda adapts a builder that needs a second argument. It keeps the bare pictures
    // pointer, so the renderer must live as long as this registration can be used.
    scenes.RegisterScene(std::string(SceneName(SceneId::Boot)),
                         [pictures](engine::Scene& scene) { BuildBootScene(scene, pictures); });
    scenes.RegisterScene(std::string(SceneName(SceneId::AssetBundleDownload)),
                         BuildAssetBundleDownloadScene);
    // Development screens.
    scenes.RegisterScene(NetDebugController::SceneName, BuildNetDebugScene);
    // Development screens take their names from their controllers, not from SceneId.
    scenes.RegisterScene(DialogGalleryController::SceneName, BuildDialogGalleryScene);
}

}  // namespace game
