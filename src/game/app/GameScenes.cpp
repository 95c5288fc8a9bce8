/*
 * Ties scene names to the functions that build them, and lists those names for messages. Both
 * registering calls end in the one that takes GameServices, which puts every scene into the given
 * SceneManager. The name queries run that same registration on a manager of their own, so a scene
 * added here also shows up in the command line's help.
 */
#include "game/app/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/album/AlbumPage.h"
#include "game/app/SystemScene.h"
#include "game/boot/BootScene.h"
#include "game/debug/NetDebugController.h"
#include "game/debug/NetDebugScene.h"
#include "game/define/SceneId.h"
#include "game/download/AssetBundleDownloadScene.h"
#include "game/hub/OutGameScene.h"
#include "game/photo/PhotoShootScene.h"
#include "game/shop/ShopPage.h"
#include "game/ui/DialogGalleryController.h"
#include "game/ui/DialogGalleryScene.h"

namespace game {

void RegisterGameScenes(engine::SceneManager& scenes, engine::Renderer* pictures,
                        engine::WebRequestPump* requests) {
    // The fields not set here stay null, so a caller of this overload gets scenes without device
    // services.
    GameServices services;
    services.pictures = pictures;
    services.requests = requests;
    RegisterGameScenes(scenes, services);
}

void RegisterGameScenes(engine::SceneManager& scenes, const GameServices& services) {
    engine::Renderer* pictures = services.pictures;
    // Captures the struct by value: the builder outlives this call, and the overload above passes
    // a local.
    scenes.RegisterScene(std::string(SceneName(SceneId::System)),
                         [services](engine::Scene& scene) { BuildSystemScene(scene, services); });
    scenes.RegisterScene(std::string(SceneName(SceneId::Boot)),
                         [pictures](engine::Scene& scene) { BuildBootScene(scene, pictures); });
    // Three builders fill the one scene; the shop and album pages are no scenes of their own.
    scenes.RegisterScene(std::string(SceneName(SceneId::OutGame)),
                         [pictures](engine::Scene& scene) {
                             BuildOutGameScene(scene, pictures);
                             BuildShopPage(scene, pictures);
                             BuildAlbumPage(scene, pictures);
                         });
    PhotoShootServices photo;
    photo.pictures = pictures;
    photo.cameras = services.cameras;
    photo.imagePicker = services.imagePicker;
    photo.photos = services.photos;
    photo.share = services.share;
    scenes.RegisterScene(std::string(SceneName(SceneId::PhotoShoot)),
                         [photo](engine::Scene& scene) { BuildPhotoShootScene(scene, photo); });
    scenes.RegisterScene(std::string(SceneName(SceneId::AssetBundleDownload)),
                         BuildAssetBundleDownloadScene);
    // Development screens.
    scenes.RegisterScene(NetDebugController::SceneName, BuildNetDebugScene);
    scenes.RegisterScene(DialogGalleryController::SceneName, BuildDialogGalleryScene);
}

std::vector<std::string> GameSceneNames() {
    // A throwaway manager is enough, and the services can stay null, because only the names are
    // read.
    engine::SceneManager scenes;
    RegisterGameScenes(scenes);
    return scenes.registeredNames();
}

std::string GameSceneList() {
    std::string list;
    for (const auto& name : GameSceneNames()) list += (list.empty() ? "" : ", ") + name;
    return list;
}

}  // namespace game
