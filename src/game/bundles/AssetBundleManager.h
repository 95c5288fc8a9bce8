#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/BundleManifest.h"
#include "engine/assets/FileBytes.h"
#include "engine/core/Routine.h"
#include "game/bundles/AssetBundleMap.h"

namespace engine {
class Bundle;
class BundleCache;
class Bitmap;
class Renderer;
class Texture;
class WebRequestPump;
namespace ui {
struct Sprite;
}
}  // namespace engine

namespace game {

// Content bundle delivery: the two manifests and the bundle map fetched from the server, the
// download of whole bundle sets into the bundle cache with progress, retry and cancel, and
// loading single assets and scenes out of the cached bundles by project path.
//
// A static service for the whole run. Operations that return a Routine are steps: the caller
// awaits them and reads the outcome from errorCode() and the callbacks. The error code and the
// retry and cancel flags are shared by every operation; only one manifest, map or set download
// runs at a time, while picture loads may overlap (loaded bundles are counted per user, so an
// ending load never unloads a bundle another load still reads, and one bundle is never
// fetched twice at once).
class AssetBundleManager {
public:
    enum class ManifestType { OutGame = 0, InGame = 1, Num };
    enum class ErrorCode { None = 0, NotFoundData = 1, NetworkError = 2, Num };

    // (bytes of the current bundle so far or, once it has arrived, its full size; complete).
    using ProgressCallback = std::function<void(int bytes, bool complete)>;
    using ErrorCallback = std::function<void()>;

    static constexpr std::string_view AssetBundleMapFileName = "AssetBundleMap.json";

    // ResetStateAll, then the root of every bundle URL (empty: the read-only data folder); also
    // makes the scene loader load scene bundles through this service.
    static void Setup(const std::string& serverRootPath);
    static const std::string& serverRootPath();
    static std::string GetBuildTargetName() { return "Android"; }
    static std::string GetAssetBundleUrlBaseForOutGame();
    static std::string GetAssetBundleUrlBaseForInGame();

    // Both manifests, then the map; each failure calls `errorCallBack` and waits for Retry()
    // (repeats only the failed item) or Cancel() (ends). Without a callback the first failure
    // ends the step.
    static engine::Routine DownLoadManifestRelated(ErrorCallback errorCallBack);
    static engine::Routine LoadAssetBundleManifest(std::string urlBase, std::string assetBundleName,
                                                   ManifestType manifestType);
    static engine::Routine LoadAssetBundleMap(std::string urlBase, std::string mapName);
    // Every bundle of the set in the manifest's order into the cache, none kept in memory.
    static engine::Routine DownLoadAssetBundleOutGame(ErrorCallback errorCallBack,
                                                      ProgressCallback onProgress);
    static engine::Routine DownloadAssetBundleInGame(ErrorCallback errorCallBack,
                                                     ProgressCallback onProgress);
    // One bundle into m_loadedBundles: with hash through the cache, without plainly.
    static engine::Routine Download(std::string urlBase, std::string assetBundleName, bool withHash,
                                    ManifestType manifestType, ProgressCallback onProgress);
    // A bundle after all its (recursive) dependencies; stops at the first failure.
    static engine::Routine LoadAssetBundle(std::string urlBase, std::string assetBundleName,
                                           ManifestType manifestType);

    // One asset by project path, of type T: engine::Bytes (the entry as stored),
    // engine::Bitmap (decoded pixels), std::shared_ptr<const engine::Texture> or
    // engine::ui::Sprite (both need SetRenderer). A path the map lacks, or an entry that is
    // missing or not a T, is NotFoundData with no transfer. With `isDeleteAuto` the bundles it
    // used leave memory when it ends (the asset stays usable).
    template <typename T>
    static engine::Routine LoadAsset(std::string assetPath, std::function<void(T)> successCallBack,
                                     ErrorCallback errorCallBack, bool isDeleteAuto);
    // Loads the bundles behind a scene's asset path and leaves them loaded for the scene load.
    static engine::Routine LoadScene(std::string assetPath, ErrorCallback errorCallBack);

    // Unloads every loaded bundle no load is reading from (those are unloaded when their last
    // reader ends). Objects already loaded stay usable either way; the flag is kept for the
    // callers' sake.
    static void LoadedAssetBundlesAllClear(bool isUnloadAllLoadedObjects);
    static bool IsLoaded(std::string_view assetBundleName);
    static size_t loadedBundleCount();

    static const engine::BundleManifest* GetInGameManifest();
    static const engine::BundleManifest* GetManifest(ManifestType manifestType);
    static const AssetBundleMap& map();
    static std::int64_t GetDownloadAssetBundleSizeInByte();
    static float GetDownloadAssetBundleSizeInMB();

    // ConfigData.resourceVersion differs from AppDefine::AssetBundleVersion.
    static bool IsDownloadAssetBundle();
    static void UpdateCachedResourceVersion();
    // Forgets the downloaded version and empties the whole bundle cache.
    static void ClearCache();

    static void Retry() { s_isRetry = true; }
    static void Cancel() { s_isCancel = true; }
    static bool isRetry() { return s_isRetry; }
    static bool isCancel() { return s_isCancel; }
    static ErrorCode errorCode() { return s_errorCode; }
    static bool isErrorCode() { return s_errorCode != ErrorCode::None; }
    static void ResetErrorCode() { s_errorCode = ErrorCode::None; }
    static void ResetRetry() { s_isRetry = false; }
    static void ResetCancel() { s_isCancel = false; }
    static void ResetStateAll();

    // Where requests go: by default the web API's pump and CA file. Borrowed.
    static void SetTransport(engine::WebRequestPump* pump, std::string caFile);
    // The renderer textures and sprites are made on; borrowed, null detaches.
    static void SetRenderer(engine::Renderer* renderer);
    // The bundle cache, under the application's cache folder unless set (tests, tools).
    static engine::BundleCache& cache();
    static void SetCacheRoot(const std::string& root);
    // Downloaded bundles reach the cache on worker threads; this waits until all have.
    static void WaitForCacheWrites();
    static void InstallSceneBundleLoader();
    // Forgets manifests, map, loaded bundles, flags and settings and detaches the scene loader
    // (a new run, or a test).
    static void ResetForTesting();

private:
    using AssetDecoder = std::function<bool(const engine::Bytes& bytes, std::string_view path)>;

    template <typename T>
    struct AssetType {
        static std::optional<T> Decode(const engine::Bytes& bytes, std::string_view path);
    };

    static engine::Routine CoLoadAsset(std::string assetPath, AssetDecoder decoder,
                                       ErrorCallback errorCallBack, bool isDeleteAuto);
    // Bundles of a set on their way at once.
    static constexpr size_t MaxParallelDownloads = 4;
    static engine::Routine CoDownloadSet(ManifestType manifestType, ErrorCallback errorCallBack,
                                         ProgressCallback onProgress);
    static engine::Routine CoWaitForChoice(ErrorCallback errorCallBack, bool& retry);
    // Like Download, also reporting this call's own outcome (shared state may be changed by
    // an overlapping load meanwhile). `intoCacheOnly` (a set's pass, with the hash) leaves the
    // bundle in the cache alone instead of loading it.
    static engine::Routine CoDownload(std::string urlBase, std::string assetBundleName,
                                      bool withHash, ManifestType manifestType,
                                      ProgressCallback onProgress, ErrorCode* result,
                                      bool intoCacheOnly = false);
    static engine::Routine CoLoadAssetBundle(std::string urlBase, std::string assetBundleName,
                                             ManifestType manifestType, ErrorCode* result);
    static engine::WebRequestPump* pump();
    static const std::string& caFile();

    static inline ErrorCode s_errorCode = ErrorCode::None;
    static inline bool s_isRetry = false;
    static inline bool s_isCancel = false;
};

template <typename T>
engine::Routine AssetBundleManager::LoadAsset(std::string assetPath,
                                              std::function<void(T)> successCallBack,
                                              ErrorCallback errorCallBack, bool isDeleteAuto) {
    AssetDecoder decoder = [successCallBack = std::move(successCallBack)](
                               const engine::Bytes& bytes, std::string_view path) {
        std::optional<T> asset = AssetType<T>::Decode(bytes, path);
        if (!asset) return false;
        if (successCallBack) successCallBack(std::move(*asset));
        return true;
    };
    return CoLoadAsset(std::move(assetPath), std::move(decoder), std::move(errorCallBack),
                       isDeleteAuto);
}

template <>
std::optional<engine::Bytes> AssetBundleManager::AssetType<engine::Bytes>::Decode(
    const engine::Bytes& bytes, std::string_view path);
template <>
std::optional<engine::Bitmap> AssetBundleManager::AssetType<engine::Bitmap>::Decode(
    const engine::Bytes& bytes, std::string_view path);
template <>
std::optional<std::shared_ptr<const engine::Texture>>
AssetBundleManager::AssetType<std::shared_ptr<const engine::Texture>>::Decode(
    const engine::Bytes& bytes, std::string_view path);
template <>
std::optional<engine::ui::Sprite> AssetBundleManager::AssetType<engine::ui::Sprite>::Decode(
    const engine::Bytes& bytes, std::string_view path);

}  // namespace game
