/*
 * Tells whether the hub's bundled pictures can be loaded, and fetches the bundle manifests while
 * the map is still empty.
 */
#include "game/hub/HubContent.h"

#include "base/Log.h"
#include "game/system/SceneController.h"
#include "game/bundles/AssetBundleManager.h"

namespace game {

bool HubContent::isReady() {
    return SceneController::instance().IsExist(SceneId::System) &&
           AssetBundleManager::map().assetPathCount() > 0;
}

engine::Routine HubContent::CoPrepare() {
    if (AssetBundleManager::map().assetPathCount() > 0) co_return;
    co_await AssetBundleManager::DownLoadManifestRelated({});
    if (AssetBundleManager::isErrorCode()) {
        base::Log::Warning("OutGame: the bundle map could not be read; pictures are left out");
        // Clears the error code so that a later check does not take this handled failure for its
        // own.
        AssetBundleManager::ResetErrorCode();
    }
}

}  // namespace game
