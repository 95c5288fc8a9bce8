#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/Log.h"
#include "engine/core/Routine.h"
#include "game/External/SingletonComponent.h"
#include "game/bundles/AssetBundleManager.h"

namespace game {

// What the content bundle manager offers the scene loader: loading the bundles a scene needs,
// and releasing every loaded bundle while keeping what was already loaded from them.
class SceneBundleLoader {
public:
    virtual ~SceneBundleLoader() = default;
    // Ends when the bundles behind `assetPath` are loaded or failed; a failure is reported
    // through `onError` with a message.
    virtual engine::Routine CoLoadSceneBundle(std::string assetPath,
                                              std::function<void(const std::string&)> onError) = 0;
    virtual void UnloadAllLoadedBundles() = 0;
};

enum class LoadSceneMode { Single, Additive, Num };

// Makes content scenes available by asset key. A key with no row in the asset path table is a
// scene that ships with the application and needs nothing.
class ResourceLoaderAssetBundle {
public:
    // The asset path of a key, or nothing when the table has no row for it.
    using AssetPathLookup = std::function<std::optional<std::string>(std::string_view key)>;

    ResourceLoaderAssetBundle();

    // A routine: ends at once for a scene that ships with the application (no row in the asset
    // path table, or one without a bundle path); otherwise runs the
    // bundle loader for the row's asset path and calls `onComplete` when that ends. `mode` and
    // `isUnload` are accepted for the callers' sake and not used.
    engine::Routine LoadSceneAsync(std::string key, LoadSceneMode mode,
                                   std::function<void()> onComplete,
                                   std::function<void(const std::string&)> onError, bool isUnload);
    // Releases every loaded bundle (no-op without a bundle loader).
    void UnloadAllLoadedBundles();

    // A routine: loads the asset the key's row names out of the out-game bundles, as a T (see
    // AssetBundleManager::LoadAsset), and calls `onComplete` with it. A key without a bundle
    // path, or a failed load, calls `onError` when given; a missing key is also logged.
    template <typename T>
    engine::Routine LoadAssetAsync(std::string key, std::function<void(T)> onComplete,
                                   std::function<void()> onError, bool isUnload) {
        const std::optional<std::string> assetPath = AssetPathOf(key);
        if (!assetPath) {
            base::Log::Warning("ResourceLoader: no asset path for " + key);
            return CoFail(std::move(onError));
        }
        return AssetBundleManager::LoadAsset<T>(*assetPath, std::move(onComplete),
                                                std::move(onError), isUnload);
    }

    // The bundle loader is borrowed and must outlive its use; null detaches it.
    void SetBundleLoader(SceneBundleLoader* loader) { m_bundleLoader = loader; }
    void SetAssetPathLookup(AssetPathLookup lookup) { m_assetPathLookup = std::move(lookup); }

private:
    // The lookup when one is set, else the asset path table.
    std::optional<std::string> AssetPathOf(std::string_view key) const;
    static engine::Routine CoFail(std::function<void()> onError);

    SceneBundleLoader* m_bundleLoader = nullptr;
    AssetPathLookup m_assetPathLookup;
};

class ResourceLoader : public External::Singleton<ResourceLoaderAssetBundle> {
public:
    template <typename T>
    static engine::Routine LoadAssetAsync(std::string key, std::function<void(T)> onComplete,
                                          std::function<void()> onError, bool isUnload) {
        return instance().LoadAssetAsync<T>(std::move(key), std::move(onComplete),
                                            std::move(onError), isUnload);
    }
    // Loaded assets own their data; dropping the last reference frees it.
    template <typename T>
    static void UnloadAsset(T& asset) {
        asset = T{};
    }
    static engine::Routine LoadSceneAsync(std::string key, LoadSceneMode mode,
                                          std::function<void()> onComplete,
                                          std::function<void(const std::string&)> onError,
                                          bool isUnload) {
        return instance().LoadSceneAsync(std::move(key), mode, std::move(onComplete),
                                         std::move(onError), isUnload);
    }
};

}  // namespace game
