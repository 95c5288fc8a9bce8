/*
 * Brings single bundles into memory or into the cache, pulls in their dependencies, and keeps the
 * table of loaded bundles. Download and LoadAssetBundle are thin fronts: the dependency walk calls
 * Download for each name, and Download hands over to CoDownload, where the transfer happens. The
 * shared state ties overlapping calls together through the names in flight and a user count per
 * loaded bundle. A hashed download needs the matching manifest to be loaded already.
 */
#include "game/bundles/AssetBundleManager.h"

#include <algorithm>
#include <chrono>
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

// ---- Loaded bundles -------------------------------------------------------------------------

engine::Routine AssetBundleManager::Download(std::string urlBase, std::string assetBundleName,
                                             bool withHash, ManifestType manifestType,
                                             ProgressCallback onProgress) {
    return CoDownload(std::move(urlBase), std::move(assetBundleName), withHash, manifestType,
                      std::move(onProgress), nullptr);
}

engine::Routine AssetBundleManager::CoDownload(std::string urlBase, std::string assetBundleName,
                                               bool withHash, ManifestType manifestType,
                                               ProgressCallback onProgress, ErrorCode* result,
                                               bool intoCacheOnly) {
    // Every way out goes through here, so the shared code and the caller's own result agree.
    // `result` may be null; otherwise it must stay valid until the routine ends.
    auto finish = [result](ErrorCode code) {
        s_errorCode = code;
        if (result) *result = code;
    };
    State& s = state();
    // The same bundle asked for twice at once is fetched once: wait for the first fetch.
    co_await engine::While([&s, &assetBundleName] { return s.inFlight.contains(assetBundleName); });
    // A bundle in memory ends the call without a transfer and without any onProgress call. The
    // lookup uses the name alone, so neither the URL nor the manifest type tells two bundles
    // apart.
    if (s.loadedBundles.contains(assetBundleName)) {
        finish(ErrorCode::None);
        co_return;
    }

    const std::string url = JoinUrl(urlBase, assetBundleName);
    std::unique_ptr<BundleRequest> request;
    if (withHash) {
        const engine::BundleManifest* manifest = GetManifest(manifestType);
        const std::optional<std::string> hash =
            manifest ? manifest->GetAssetBundleHash(assetBundleName) : std::nullopt;
        // Reached both when the manifest has not been loaded and when it does not list the name;
        // nothing is requested in either case.
        if (!hash) {
            LogTransferError("the manifest lists no bundle \"" + assetBundleName + "\"", url);
            finish(ErrorCode::NotFoundData);
            co_return;
        }
        BundleRequest::CacheKey key{AssetBundleMap::BareName(assetBundleName), *hash};
        // A copy of this name still being written is neither read nor removed meanwhile.
        co_await engine::While(
            [&s, &key] { return s.writer->WaitFor(key.name, std::chrono::milliseconds(16)); });
        // Copies of this bundle under another hash are dropped before the fetch. A failure is only
        // logged, since the download does not depend on it.
        if (engine::BundleCache::IsValidName(key.name)) {
            if (auto removed = cache().RemoveOtherVersions(key.name, key.hash); !removed) {
                base::Log::Warning(removed.error().message);
            }
        }
        // `key` is moved from here, so anything that reads its name or hash has to stay above.
        request = BundleRequest::Cached(url, std::move(key), cache(), *s.writer);
        if (intoCacheOnly) request->SetKeep(BundleRequest::Keep::CacheOnly);
    } else {
        request = BundleRequest::Plain(url);
    }

    // Held until the routine ends, so a call waiting for this name goes on only after the table
    // below has been filled, and can then take the early return above.
    InFlightMark mark(assetBundleName);
    engine::WebRequestPump* transport = pump();
    // Only HTTP URLs need the pump; a local path goes on with a null transport.
    if (!transport && IsHttpUrl(url)) {
        LogTransferError("no transport for bundle requests", url);
        finish(ErrorCode::NetworkError);
        co_return;
    }
    request->Send(transport, caFile());
    // Progress is scaled by the map's size, not by a count of received bytes: with a size of
    // 2000000 and a progress of 0.25, the callback gets 500000.
    const std::int32_t size = s.map.GetAssetBundleSize(assetBundleName);
    while (!request->isDone()) {
        if (onProgress) {
            onProgress(static_cast<int>(request->downloadProgress() * static_cast<float>(size)),
                       false);
        }
        co_await engine::NextFrame();
    }
    if (request->isError()) {
        LogTransferError(request->error(), url);
        finish(ErrorCode::NetworkError);
        co_return;
    }
    // The closing call passes the map's full size, which a set download hands on as the bundle's
    // completed bytes.
    if (onProgress) onProgress(size, true);
    finish(ErrorCode::None);
    // A bundle served from the cache has no HTTP response, so it is logged as 200.
    base::Log::Info("http response code:" +
                    std::to_string(request->fromCache() ? 200 : request->responseCode()) + " " +
                    assetBundleName);
    // Null when the request kept the bundle in the cache only. A stored bundle starts with no
    // users, so the next LoadedAssetBundlesAllClear drops it unless a load has acquired it by
    // then.
    if (auto bundle = request->TakeBundle()) {
        s.loadedBundles[assetBundleName] = LoadedBundle{std::move(bundle), 0};
    }
}

engine::Routine AssetBundleManager::LoadAssetBundle(std::string urlBase,
                                                    std::string assetBundleName,
                                                    ManifestType manifestType) {
    return CoLoadAssetBundle(std::move(urlBase), std::move(assetBundleName), manifestType, nullptr);
}

engine::Routine AssetBundleManager::CoLoadAssetBundle(std::string urlBase,
                                                      std::string assetBundleName,
                                                      ManifestType manifestType,
                                                      ErrorCode* result) {
    co_await CoLoadWithDependencies(std::move(urlBase), std::move(assetBundleName), manifestType,
                                    result, nullptr);
}

namespace bundle_detail {

// `use` and `result` may both be null. After a failure the bundles loaded so far stay in the
// table, and those acquired stay counted in `use`, which the caller holds.
engine::Routine CoLoadWithDependencies(std::string urlBase, std::string assetBundleName,
                                       ManifestType manifestType, ErrorCode* result,
                                       BundleUse* use) {
    ErrorCode outcome = ErrorCode::None;
    const engine::BundleManifest* manifest = AssetBundleManager::GetManifest(manifestType);
    // Without a manifest the list holds just the bundle itself, and its hashed download then ends
    // in NotFoundData.
    std::vector<std::string> names =
        manifest ? manifest->GetAllDependencies(assetBundleName) : std::vector<std::string>{};
    // The bundle goes last: if it depends on b and c, those two are loaded before it, and a
    // failure at b means neither c nor the bundle is requested.
    names.push_back(assetBundleName);
    for (const std::string& name : names) {
        co_await AssetBundleManager::Download(urlBase, name, true, manifestType, nullptr);
        outcome = AssetBundleManager::errorCode();
        if (outcome != ErrorCode::None) break;
        // Counted at once, so that another load ending meanwhile keeps it loaded.
        if (use) use->Acquire(name);
    }
    if (result) *result = outcome;
}

}  // namespace bundle_detail

void AssetBundleManager::LoadedAssetBundlesAllClear(bool /*isUnloadAllLoadedObjects*/) {
    // Loaded objects own their data, so they stay usable either way.
    auto& loaded = state().loadedBundles;
    for (auto it = loaded.begin(); it != loaded.end();) {
        // erase returns the following iterator, so the loop never steps from a removed entry.
        // Bundles with users are passed over and stay loaded.
        it = it->second.users == 0 ? loaded.erase(it) : std::next(it);
    }
}

bool AssetBundleManager::IsLoaded(std::string_view assetBundleName) {
    // Looking up a string_view directly relies on the table's transparent comparison.
    return state().loadedBundles.contains(assetBundleName);
}

// Counts bundles without users too, until they are cleared.
size_t AssetBundleManager::loadedBundleCount() { return state().loadedBundles.size(); }

}  // namespace game
