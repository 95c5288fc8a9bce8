/*
 * Builds the folder URLs for the two bundle sets, fetches both manifests and the bundle map, and
 * keeps the saved resource version in step with the cache. DownLoadManifestRelated runs the three
 * fetches in order; a manifest travels through Download as an ordinary bundle and is then parsed,
 * while the map is read as plain text. The results land in the shared state(), where later hash,
 * dependency and size lookups find them, so the fetches must come before any hashed download.
 * Outcomes are passed on through the shared error code.
 */
#include "game/bundles/AssetBundleManager.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "base/Log.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/BundleCache.h"
#include "engine/core/Application.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestPump.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/External/StringFormat.h"
#include "game/bundles/BundleRequest.h"
#include "game/bundles/CacheWriter.h"
#include "game/bundles/ResourceLoader.h"
#include "game/define/AppDefine.h"
#include "game/net/WebAPIManager.h"
#include "game/save/UserDataManager.h"

#include "game/bundles/AssetBundleState.h"

namespace game {

using namespace bundle_detail;

// ---- Where bundles come from ---------------------------------------------------------------

std::string AssetBundleManager::GetAssetBundleUrlBaseForOutGame() {
    // The version is a folder of the path, giving AssetBundle/<version>/Android/OutGame below the
    // root, so each resource version reads its own files.
    return JoinUrl(RootPath(), std::string("AssetBundle/") + AppDefine::AssetBundleVersion + "/" +
                                   GetBuildTargetName() + "/OutGame");
}

std::string AssetBundleManager::GetAssetBundleUrlBaseForInGame() {
    return JoinUrl(RootPath(), std::string("AssetBundle/") + AppDefine::AssetBundleVersion + "/" +
                                   GetBuildTargetName() + "/InGame");
}

// ---- Manifests and map ----------------------------------------------------------------------

engine::Routine AssetBundleManager::CoWaitForChoice(ErrorCallback errorCallBack, bool& retry) {
    // Called unchecked, so callers must test for an empty callback first. It may call Retry() or
    // Cancel() itself, because the flags are polled only afterwards. Neither flag is cleared here,
    // and `retry` must outlive the wait.
    errorCallBack();
    co_await engine::Until([] { return s_isRetry || s_isCancel; });
    // Retry wins when both are set.
    retry = s_isRetry;
}

engine::Routine AssetBundleManager::DownLoadManifestRelated(ErrorCallback errorCallBack) {
    const std::string outGameBase = GetAssetBundleUrlBaseForOutGame();
    const std::string inGameBase = GetAssetBundleUrlBaseForInGame();
    // The manifest bundle bears the build target's name, so both sets' manifests are called
    // "Android" and differ only in their base URL.
    const std::string manifestName = GetBuildTargetName();

    // The cache is a folder: ready once it exists.
    co_await engine::Until([] {
        // Tried again at each check. The error_code overloads keep a failure from throwing, and
        // is_directory gives the answer because create_directories returns false for a folder that
        // already exists.
        std::error_code error;
        std::filesystem::create_directories(cache().folder(), error);
        return std::filesystem::is_directory(cache().folder(), error);
    });

    // `item` advances only on success. If item 1 fails and the player retries, the loop runs item
    // 1 again and the out-game manifest already stored is not fetched a second time.
    for (int item = 0; item < 3;) {
        if (item == 0) {
            co_await LoadAssetBundleManifest(outGameBase, manifestName, ManifestType::OutGame);
        } else if (item == 1) {
            co_await LoadAssetBundleManifest(inGameBase, manifestName, ManifestType::InGame);
        } else {
            // The map comes from the out-game folder, yet its sizes serve the bundles of both
            // sets.
            co_await LoadAssetBundleMap(outGameBase, std::string(AssetBundleMapFileName));
        }
        if (!isErrorCode()) {
            ++item;
            continue;
        }
        if (!errorCallBack) co_return;
        bool retry = false;
        co_await CoWaitForChoice(errorCallBack, retry);
        if (!retry) co_return;
        ResetStateAll();
    }
}

engine::Routine AssetBundleManager::LoadAssetBundleManifest(std::string urlBase,
                                                            std::string assetBundleName,
                                                            ManifestType manifestType) {
    ResetStateAll();
    // The manifest always comes from the network, never from the cache.
    co_await Download(urlBase, assetBundleName, false, manifestType, nullptr);
    if (isErrorCode()) co_return;
    auto found = state().loadedBundles.find(assetBundleName);
    // Download can end without an error and still leave no bundle under this name; that counts as
    // a failed transfer too.
    if (found == state().loadedBundles.end()) {
        s_errorCode = ErrorCode::NetworkError;
        co_return;
    }
    auto manifest = engine::BundleManifest::FromBundle(*found->second.bundle);
    if (manifest) {
        state().manifest[static_cast<size_t>(manifestType)] = std::move(manifest).value();
    } else {
        // A manifest that does not read is a failed download: the player may retry.
        LogTransferError(manifest.error().message, JoinUrl(urlBase, assetBundleName));
        s_errorCode = ErrorCode::NetworkError;
    }
    // Needed on the parse failure path as well as on success. Both manifests share one name, and
    // Download returns early for a name already loaded, so a bundle left here would be parsed
    // again as the next manifest or on a retry.
    LoadedAssetBundlesAllClear(false);
}

engine::Routine AssetBundleManager::LoadAssetBundleMap(std::string urlBase, std::string mapName) {
    ResetStateAll();
    const std::string url = JoinUrl(urlBase, mapName);
    std::string text;
    long status = 0;
    std::string error;
    // Each of the three branches leaves either the text or a non-empty `error`, and the check
    // below relies on that alone.
    if (!IsHttpUrl(url)) {
        auto bytes = engine::ReadFileBytes(LocalPath(url));
        if (bytes) {
            text.assign(reinterpret_cast<const char*>(bytes->data()), bytes->size());
            // A local read has no HTTP status; 200 makes its log line look like that of a
            // successful request.
            status = 200;
        } else {
            error = bytes.error().message;
        }
    } else if (engine::WebRequestPump* transport = pump()) {
        auto request = engine::WebRequest::Get(url);
        if (!caFile().empty()) request->SetCaFile(caFile());
        if (auto sent = request->Send(*transport); !sent) {
            error = sent.error().message;
        } else {
            co_await engine::Until([&request] { return request->isDone(); });
            status = request->responseCode();
            if (request->outcome() == engine::WebRequest::Outcome::Success) {
                text = std::string(request->text());
            } else {
                // An empty `error` means success further down, so a failed response without a
                // message gets one, such as "HTTP 404". Otherwise its body would be parsed as the
                // map.
                error =
                    request->error().empty() ? "HTTP " + std::to_string(status) : request->error();
            }
        }
    } else {
        error = "no transport for bundle requests";
    }
    if (!error.empty()) {
        LogTransferError(error, url);
        s_errorCode = ErrorCode::NetworkError;
        co_return;
    }
    // Parsed before the shared map is touched, so unreadable text leaves the previous map in
    // place.
    auto data = engine::AssetBundleMapData::Parse(text, url);
    if (!data) {
        // A map that does not read counts as a failed transfer, so the player can retry.
        LogTransferError(data.error().message, url);
        s_errorCode = ErrorCode::NetworkError;
        co_return;
    }
    ResetErrorCode();
    base::Log::Info("http response code:" + std::to_string(status) + " " + mapName);
    state().map.ConvertJsonToDictionary(*data);
}

// ---- Manifests, sizes, version --------------------------------------------------------------

const engine::BundleManifest* AssetBundleManager::GetManifest(ManifestType manifestType) {
    // Num is a count, not a manifest, and must not be used as an index. The result is also null
    // until that manifest has loaded; the shared state owns what it points to.
    if (manifestType == ManifestType::Num) return nullptr;
    const auto& manifest = state().manifest[static_cast<size_t>(manifestType)];
    return manifest ? &*manifest : nullptr;
}

const engine::BundleManifest* AssetBundleManager::GetInGameManifest() {
    return GetManifest(ManifestType::InGame);
}

const AssetBundleMap& AssetBundleManager::map() { return state().map; }

std::int64_t AssetBundleManager::GetDownloadAssetBundleSizeInByte() {
    return state().map.GetDownloadAssetBundleSizeInByte();
}

float AssetBundleManager::GetDownloadAssetBundleSizeInMB() {
    return state().map.GetDownloadAssetBundleSizeInMB();
}

bool AssetBundleManager::IsDownloadAssetBundle() {
    UserDataManager* store = UserDataManager::exists() ? UserDataManager::instance() : nullptr;
    // Without a user data store no downloaded version is known, so a download is asked for.
    if (!store) return true;
    // Any difference counts, not just a newer version. The empty string ClearCache leaves
    // therefore differs from every non-empty version.
    return store->configData().resourceVersion != AppDefine::AssetBundleVersion;
}

void AssetBundleManager::UpdateCachedResourceVersion() {
    UserDataManager* store = UserDataManager::exists() ? UserDataManager::instance() : nullptr;
    if (!store) return;
    // Nothing here checks the cache, so call this only once the bundles of this version have been
    // downloaded.
    store->configData().resourceVersion = AppDefine::AssetBundleVersion;
    store->Save(SaveDataType::Config);
}

void AssetBundleManager::ClearCache() {
    if (UserDataManager* store =
            UserDataManager::exists() ? UserDataManager::instance() : nullptr) {
        // Forgotten and saved before the cache is emptied: if the run ends in between, or clearing
        // fails, the next check still asks for a download.
        store->configData().resourceVersion.clear();
        store->Save(SaveDataType::Config);
    }
    // Writes still under way must end first, or a worker could put a bundle back into the emptied
    // cache.
    state().writer->Drain();
    if (auto cleared = cache().Clear(); !cleared) base::Log::Warning(cleared.error().message);
    base::Log::Info("CacheClear!");
}

}  // namespace game
