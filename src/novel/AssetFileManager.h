#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Result.h"

namespace novel {

// Which content bundle holds each asset path, as a content manifest lists it.
struct ContentManifest {
    std::unordered_map<std::string, std::string> bundleOfAsset;
};

// Where the scenario's files come from: data shipped with the game, or content bundles found
// through manifests added under a storage root. Paths are relative, '/'-separated asset paths
// ("Scenario/Diruvo001.tsv"); an absolute path or one with a ".." part is refused.
class AssetFileManager {
public:
    virtual ~AssetFileManager() = default;

    // Makes the manifest's assets load from its bundles under `storageRoot`. A later manifest
    // wins for a path both list.
    virtual void AddManifest(const ContentManifest& manifest, const std::string& storageRoot) = 0;

    // The file's bytes. NotFound when no source has it, InvalidArgument for an unsafe path,
    // IoError when it cannot be read.
    virtual base::Result<std::string> Load(std::string_view path) = 0;
    virtual bool Exists(std::string_view path) const = 0;

    // True while some load is still under way (bundles load in the background).
    virtual bool isLoading() const { return false; }

    // Whether `path` is a relative asset path with no "..", "." or empty parts.
    static bool IsSafePath(std::string_view path);
};

}  // namespace novel
