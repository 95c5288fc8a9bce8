#pragma once

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>

#include "base/Result.h"

namespace bundlebuilder {

struct CopyReport {
    size_t copied = 0;   // files that ship inside the game
    size_t written = 0;  // of those, files whose bytes changed
};

// Ships every file of `contentDir` inside the game: each one is copied to the same relative
// path under `outputDir`, except
//   - files packed into a bundle (`packed`, content-relative paths),
//   - the bundle layout "bundles.json" at the top and every "README.md",
//   - hidden files and folders (names starting with '.').
// A file under "AssetBundle/" would collide with the bundle folders and fails the copy.
// With a `recordFile`, copies whose source has gone since the last run are removed.
base::Result<CopyReport> CopyShippedContent(const std::filesystem::path& contentDir,
                                            const std::filesystem::path& outputDir,
                                            const std::set<std::string>& packed,
                                            const std::filesystem::path& recordFile);

}  // namespace bundlebuilder
