/*
 * Holds the settings of bundle delivery and turns assets and scenes into bundle loads. An asset
 * path is looked up in the bundle map, the bundle and its dependencies are loaded, and a decoder
 * makes the wanted type from the bytes. Settings, map, cache and writer live in one shared state,
 * while the outcome is reported through a shared error code and an optional callback. Setup must
 * come before loading, as it sets the root and installs the scene loader.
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

// ---- Settings -------------------------------------------------------------------------------

void AssetBundleManager::Setup(const std::string& root) {
    ResetStateAll();
    state().serverRootPath = root.empty() ? engine::Application::streamingAssetsPath() : root;
    // From now on scenes listed in the asset path table load their bundles first.
    InstallSceneBundleLoader();
}

const std::string& AssetBundleManager::serverRootPath() { return state().serverRootPath; }

// A null pump goes back to the transport of WebAPIManager, even if a caFile is passed along with
// it.
void AssetBundleManager::SetTransport(engine::WebRequestPump* pump, std::string caFile) {
    state().pump = pump;
    state().caFile = std::move(caFile);
    state().transportSet = pump != nullptr;
}

engine::WebRequestPump* AssetBundleManager::pump() {
    if (state().transportSet) return state().pump;
    return WebAPIManager::exists() ? WebAPIManager::instance()->transport().pump : nullptr;
}

const std::string& AssetBundleManager::caFile() {
    if (state().transportSet) return state().caFile;
    // The function returns a reference, so the empty fallback has to outlive the call.
    static const std::string none;
    return WebAPIManager::exists() ? WebAPIManager::instance()->transport().caFile : none;
}

void AssetBundleManager::SetRenderer(engine::Renderer* renderer) { state().renderer = renderer; }

engine::BundleCache& AssetBundleManager::cache() {
    State& s = state();
    const std::string root =
        s.cacheRoot.empty() ? engine::Application::temporaryCachePath() : s.cacheRoot;
    // The folder is compared on each call, so a changed cache root or temporary path leads to a
    // new cache at the next use. Pending writes are finished before the old cache is destroyed.
    // References from earlier calls do not survive such a change.
    if (!s.cache || s.cache->folder() != engine::BundleCache(root).folder()) {
        s.writer->Drain();
        s.cache = std::make_unique<engine::BundleCache>(root);
    }
    return *s.cache;
}

void AssetBundleManager::SetCacheRoot(const std::string& root) {
    // Writes meant for the old root end before it changes; the cache for the new one is made by
    // the next call of cache().
    state().writer->Drain();
    state().cacheRoot = root;
    state().cache.reset();
}

void AssetBundleManager::WaitForCacheWrites() { state().writer->Drain(); }

void AssetBundleManager::ResetStateAll() {
    ResetErrorCode();
    ResetRetry();
    ResetCancel();
}

void AssetBundleManager::ResetForTesting() {
    // Must come first, since the assignment below destroys the writer's state and the cache it
    // writes to.
    state().writer->Drain();
    state() = State{};
    ResourceLoader::instance().SetBundleLoader(nullptr);
    ResetStateAll();
}

// ---- Assets and scenes ----------------------------------------------------------------------

engine::Routine AssetBundleManager::CoLoadAsset(std::string assetPath, AssetDecoder decoder,
                                                ErrorCallback errorCallBack, bool isDeleteAuto) {
    // The path and the callbacks are taken by value, so they stay valid in the coroutine across
    // its waits.
    const std::optional<std::string> bundleName = state().map.GetAssetBundleName(assetPath);
    if (!bundleName) {
        base::Log::Warning("AssetBundleManager: no bundle holds " + assetPath);
        s_errorCode = ErrorCode::NotFoundData;
        if (errorCallBack) errorCallBack();
        co_return;
    }
    // Keeps hold of the bundles this load needs. It is released before the automatic clearing, so
    // that this load's own hold does not keep them.
    BundleUse use;
    // A local result, because s_errorCode is shared and another load may change it during the
    // wait.
    ErrorCode outcome = ErrorCode::None;
    co_await CoLoadWithDependencies(GetAssetBundleUrlBaseForOutGame(), *bundleName,
                                    ManifestType::OutGame, &outcome, &use);
    if (outcome != ErrorCode::None) {
        s_errorCode = outcome;
        if (errorCallBack) errorCallBack();
        use.Release();
        if (isDeleteAuto) LoadedAssetBundlesAllClear(false);
        co_return;
    }
    // The asset is read on the next frame, as a load that takes its time.
    co_await engine::NextFrame();
    // A missing bundle, an unreadable asset and a decoder that refuses the bytes all leave loaded
    // false and end as NotFoundData.
    std::shared_ptr<engine::Bundle> bundle = use.Find(*bundleName);
    bool loaded = false;
    if (bundle) {
        auto bytes = bundle->Read(assetPath);
        if (bytes) {
            loaded = decoder(*bytes, assetPath);
        } else {
            base::Log::Warning("AssetBundleManager: " + bytes.error().message);
        }
    }
    use.Release();
    if (!loaded) {
        s_errorCode = ErrorCode::NotFoundData;
        if (errorCallBack) errorCallBack();
    }
    if (isDeleteAuto) LoadedAssetBundlesAllClear(false);
}

// On success the bundles stay loaded for the scene, and the caller has to unload them later. On
// failure they are cleared before the callback runs.
engine::Routine AssetBundleManager::LoadScene(std::string assetPath, ErrorCallback errorCallBack) {
    const std::optional<std::string> bundleName = state().map.GetAssetBundleName(assetPath);
    if (!bundleName) {
        s_errorCode = ErrorCode::NotFoundData;
        if (errorCallBack) errorCallBack();
        co_return;
    }
    ErrorCode outcome = ErrorCode::None;
    co_await CoLoadAssetBundle(GetAssetBundleUrlBaseForOutGame(), *bundleName,
                               ManifestType::OutGame, &outcome);
    if (outcome != ErrorCode::None) {
        LoadedAssetBundlesAllClear(false);
        if (errorCallBack) errorCallBack();
    }
}

// ---- Asset types ----------------------------------------------------------------------------

template <>
std::optional<engine::Bytes> AssetBundleManager::AssetType<engine::Bytes>::Decode(
    const engine::Bytes& bytes, std::string_view /*path*/) {
    return bytes;
}

template <>
std::optional<engine::Bitmap> AssetBundleManager::AssetType<engine::Bitmap>::Decode(
    const engine::Bytes& bytes, std::string_view path) {
    auto image = engine::Bitmap::Decode(bytes);
    if (!image) {
        base::Log::Warning("AssetBundleManager: " + std::string(path) + " is not a picture");
        return std::nullopt;
    }
    return std::move(image).value();
}

// Needs the renderer given to SetRenderer; without one the load fails with an error in the log,
// even if the picture is good.
template <>
std::optional<std::shared_ptr<const engine::Texture>>
AssetBundleManager::AssetType<std::shared_ptr<const engine::Texture>>::Decode(
    const engine::Bytes& bytes, std::string_view path) {
    engine::Renderer* renderer = state().renderer;
    if (!renderer) {
        base::Log::Error("AssetBundleManager: no renderer to make a texture of " +
                         std::string(path));
        return std::nullopt;
    }
    auto texture = engine::Texture::Decode(*renderer, bytes);
    if (!texture) {
        base::Log::Warning("AssetBundleManager: " + std::string(path) + " is not a picture");
        return std::nullopt;
    }
    return std::make_shared<const engine::Texture>(std::move(texture).value());
}

template <>
std::optional<engine::ui::Sprite> AssetBundleManager::AssetType<engine::ui::Sprite>::Decode(
    const engine::Bytes& bytes, std::string_view path) {
    // Goes through the texture decoder, so it has the same need for a renderer and the same log
    // messages.
    auto texture = AssetType<std::shared_ptr<const engine::Texture>>::Decode(bytes, path);
    if (!texture) return std::nullopt;
    engine::ui::Sprite sprite;
    sprite.texture = std::move(*texture);
    return sprite;
}

// ---- Scene loader ---------------------------------------------------------------------------

namespace {

// Lets ResourceLoader load and unload scene bundles through its own interface, with an error text
// in place of the bare callback.
class AssetBundleSceneLoader final : public SceneBundleLoader {
public:
    engine::Routine CoLoadSceneBundle(std::string assetPath,
                                      std::function<void(const std::string&)> onError) override {
        AssetBundleManager::ErrorCallback errorCallBack;
        if (onError) {
            // The lambda takes its own copy of the path, as the original is moved away below.
            errorCallBack = [onError, assetPath] {
                onError("the bundles of " + assetPath + " could not be loaded");
            };
        }
        return AssetBundleManager::LoadScene(std::move(assetPath), std::move(errorCallBack));
    }
    void UnloadAllLoadedBundles() override {
        AssetBundleManager::LoadedAssetBundlesAllClear(false);
    }
};

}  // namespace

void AssetBundleManager::InstallSceneBundleLoader() {
    // ResourceLoader gets a bare pointer, so the loader is static; repeated calls install the same
    // object.
    static AssetBundleSceneLoader s_loader;
    ResourceLoader::instance().SetBundleLoader(&s_loader);
}

}  // namespace game
