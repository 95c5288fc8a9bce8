#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Result.h"

namespace bundlebuilder {

// What content/bundles.json asks for: which asset paths go into which bundle of which set.
//
//   {"version": "1.0", "buildTarget": "Android",
//    "assetRoots": {"Assets/Pictures/": "pictures/"},
//    "sets": {"OutGame": [{"name": "chara_zaz", "assets": ["Assets/Pictures/Chara/Zaz_*.png"],
//                          "dependencies": ["common"]}],
//             "InGame": [...]}}
//
// An asset path starts with one of the asset roots; the rest of the path, under the root's
// content folder, is the source file. The last segment may hold the wildcards '*' and '?'.
struct BundleLayout {
    enum class Set { OutGame, InGame, Num };

    struct BundleSpec {
        std::string name;
        std::vector<std::string> assets;  // paths or patterns, as written
        std::vector<std::string> dependencies;
    };

    std::string version = "1.0";
    std::string buildTarget = "Android";
    std::vector<std::pair<std::string, std::string>> assetRoots;  // asset prefix, content folder
    std::vector<BundleSpec> sets[static_cast<int>(Set::Num)];

    static const char* SetName(Set set);

    // Checks the shape and the names: bundle names of lowercase letters, digits, '_' and '-',
    // unique over both sets and not the build target; dependencies inside the same set; asset
    // paths under a root without empty, "." or ".." segments. Errors name `where` and the item.
    static base::Result<BundleLayout> Parse(std::string_view text, std::string_view where);

    const std::vector<BundleSpec>& bundles(Set set) const { return sets[static_cast<int>(set)]; }

    // The content-relative source of an asset path ("pictures/Chara/Zaz_Beast_MyPage.png"), or
    // an empty string when no root holds it. The longest matching root wins.
    std::string SourceOf(std::string_view assetPath) const;
};

}  // namespace bundlebuilder
