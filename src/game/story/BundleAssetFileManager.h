#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "novel/AssetFileManager.h"

namespace engine {
class Bundle;
class BundleCache;
class BundleManifest;
}  // namespace engine

namespace game {

// The scenario engine's files out of the in-game content bundles in the bundle cache. A
// scenario path "Diruvo001.tsv" or "bg/room.png" is the bundle entry AssetPrefix + path; which
// bundle holds it comes from a content manifest, built from the set's bundle manifest by
// listing each cached bundle (checked against its hash) once.
class BundleAssetFileManager final : public novel::AssetFileManager {
public:
    static constexpr std::string_view AssetPrefix = "Assets/Story/";

    // Borrows the cache; it must outlive the manager.
    explicit BundleAssetFileManager(engine::BundleCache& cache);
    ~BundleAssetFileManager() override;

    // A folder holding the set's bundles by name (the build's own copy), used for a bundle the
    // cache lacks; its bytes must still have the manifest's hash.
    void SetFallbackFolder(std::filesystem::path folder) { m_fallback = std::move(folder); }

    // Which bundle of the set holds each scenario path. Fails, naming the bundle, when a bundle
    // of the manifest is not in the cache or is damaged there (the download scene fetches it).
    base::Result<novel::ContentManifest> IndexManifest(const engine::BundleManifest& manifest);

    void AddManifest(const novel::ContentManifest& manifest,
                     const std::string& storageRoot) override;
    base::Result<std::string> Load(std::string_view path) override;
    bool Exists(std::string_view path) const override;

    // Every manifested sheet (".tsv"), sorted, to boot the engine from.
    std::vector<std::string> SheetPaths() const;
    const std::string& storageRoot() const { return m_storageRoot; }

private:
    base::Result<const engine::Bundle*> OpenBundle(const std::string& name);

    engine::BundleCache& m_cache;
    const engine::BundleManifest* m_manifest = nullptr;
    std::map<std::string, std::string, std::less<>> m_bundleOfPath;
    std::map<std::string, std::string> m_hashOfBundle;
    std::map<std::string, std::unique_ptr<engine::Bundle>> m_open;
    std::string m_storageRoot;
    std::filesystem::path m_fallback;
};

}  // namespace game
