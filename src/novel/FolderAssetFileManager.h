#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "novel/AssetFileManager.h"

namespace novel {

// Reads shipped data from a folder. Bundles are, for now, folders too: a manifested asset is
// read from "<storageRoot>/<bundle>/<path>". Archive bundles plug in behind the same interface.
class FolderAssetFileManager : public AssetFileManager {
public:
    explicit FolderAssetFileManager(std::filesystem::path root);

    void AddManifest(const ContentManifest& manifest, const std::string& storageRoot) override;
    base::Result<std::string> Load(std::string_view path) override;
    bool Exists(std::string_view path) const override;

    const std::filesystem::path& root() const { return m_root; }

private:
    // The file on disk for a safe path, or empty when it is not manifested.
    std::filesystem::path Resolve(std::string_view path) const;

    std::filesystem::path m_root;
    struct Source {
        ContentManifest manifest;
        std::filesystem::path storageRoot;
    };
    std::vector<Source> m_sources;
};

}  // namespace novel
