#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Result.h"
#include "bundle-builder/BundleLayout.h"

namespace bundlebuilder {

struct BuildOptions {
    std::filesystem::path contentDir;  // the source tree, holding bundles.json
    std::filesystem::path outputDir;   // the game's read-only data folder (build/content)
    // Remembers which files the last run copied, so that copies of deleted sources are
    // removed. Empty: nothing is remembered or removed.
    std::filesystem::path recordFile;
};

struct BuildReport {
    struct SetReport {
        size_t bundles = 0;
        std::uint64_t bytes = 0;
    };
    SetReport sets[static_cast<int>(BundleLayout::Set::Num)];
    size_t copiedFiles = 0;
    size_t writtenFiles = 0;  // files whose bytes changed (the rest were left untouched)
    // Rows of tables/AssetPathTable.json whose asset path no out-game bundle holds
    // ("key: path"); a warning, since the game reports such a picture as not found.
    std::vector<std::string> unbundledAssetPaths;
};

// Packs the bundles that content/bundles.json lays out into
// <output>/AssetBundle/<version>/<target>/{OutGame,InGame}/, each set with its manifest bundle
// (named after the build target) and the out-game folder with AssetBundleMap.json; then
// copies every other content file to the same relative path under <output>.
//
// Nothing is written unless every bundle could be built: a missing or unreadable source asset,
// a pattern that matches nothing or an asset listed twice in a set fails the whole build with
// an error naming the file. Unchanged outputs are not rewritten, and unchanged content always
// gives byte-identical bundles and hashes.
base::Result<BuildReport> BuildContent(const BuildOptions& options);

}  // namespace bundlebuilder
