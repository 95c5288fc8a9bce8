#include "game/app/ResourceLoader.h"

#include "engine/core/Log.h"

namespace game {

ResourceLoaderAssetBundle::ResourceLoaderAssetBundle() = default;

engine::Routine ResourceLoaderAssetBundle::LoadSceneAsync(
    std::string key, LoadSceneMode /*mode*/, std::function<void()> onComplete,
    std::function<void(const std::string&)> onError, bool /*isUnload*/) {
    const std::optional<std::string> assetPath =
        m_assetPathLookup ? m_assetPathLookup(key) : std::nullopt;
    if (!assetPath) co_return;
    if (!m_bundleLoader) {
        // The row names a bundle but nothing can load bundles: the scene must ship with the
        // application, or its load fails and says so.
        engine::Log::Warning("ResourceLoader: no bundle loader for " + key + " (" + *assetPath +
                             ")");
        co_return;
    }
    co_await m_bundleLoader->CoLoadSceneBundle(*assetPath, std::move(onError));
    if (onComplete) onComplete();
}

void ResourceLoaderAssetBundle::UnloadAllLoadedBundles() {
    if (m_bundleLoader) m_bundleLoader->UnloadAllLoadedBundles();
}

}  // namespace game
