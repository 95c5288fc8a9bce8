#include "game/bundles/ResourceLoader.h"

#include "base/Log.h"
#include "game/tables/AssetPathTableManager.h"

namespace game {

ResourceLoaderAssetBundle::ResourceLoaderAssetBundle() = default;

engine::Routine ResourceLoaderAssetBundle::LoadSceneAsync(
    std::string key, LoadSceneMode /*mode*/, std::function<void()> onComplete,
    std::function<void(const std::string&)> onError, bool /*isUnload*/) {
    const std::optional<std::string> assetPath = AssetPathOf(key);
    if (!assetPath) co_return;
    if (!m_bundleLoader) {
        // The row names a bundle but nothing can load bundles: the scene must ship with the
        // application, or its load fails and says so.
        base::Log::Warning("ResourceLoader: no bundle loader for " + key + " (" + *assetPath + ")");
        co_return;
    }
    co_await m_bundleLoader->CoLoadSceneBundle(*assetPath, std::move(onError));
    if (onComplete) onComplete();
}

std::optional<std::string> ResourceLoaderAssetBundle::AssetPathOf(std::string_view key) const {
    if (m_assetPathLookup) return m_assetPathLookup(key);
    if (!AssetPathTableManager::exists()) return std::nullopt;
    const AssetPathTableManager* table = AssetPathTableManager::instance();
    const auto* row = table ? table->Get(std::string(key)) : nullptr;
    // A row without a bundle path names a picture or a scene that ships with the application.
    if (!row || row->assetPath.empty()) return std::nullopt;
    return row->assetPath;
}

engine::Routine ResourceLoaderAssetBundle::CoFail(std::function<void()> onError) {
    if (onError) onError();
    co_return;
}

void ResourceLoaderAssetBundle::UnloadAllLoadedBundles() {
    if (m_bundleLoader) m_bundleLoader->UnloadAllLoadedBundles();
}

}  // namespace game
