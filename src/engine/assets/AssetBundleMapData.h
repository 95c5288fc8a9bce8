#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"
#include "base/Result.h"

namespace engine {

// The bundle map file "AssetBundleMap.json" as it is written: which bundle holds each asset
// path, and each bundle's size in bytes.
//
//   {"assetPathReverseLookupList": [{"assetPath": "...", "assetBundleName": "..."}, ...],
//    "assetBundleSizeList": [{"assetBundleName": "...", "assetBundleSize": 1234}, ...]}
//
// The lists keep the file's order and any repeated keys; deciding which entry wins is the
// reader's business. Other keys are ignored and a missing list is empty.
struct AssetBundleMapData {
    static constexpr std::string_view FileName = "AssetBundleMap.json";

    struct AssetPathEntry {
        std::string assetPath;
        std::string assetBundleName;
        bool operator==(const AssetPathEntry&) const = default;
    };
    struct BundleSizeEntry {
        std::string assetBundleName;
        std::int32_t assetBundleSize = 0;
        bool operator==(const BundleSizeEntry&) const = default;
    };

    std::vector<AssetPathEntry> assetPathReverseLookupList;
    std::vector<BundleSizeEntry> assetBundleSizeList;

    // ParseError for text that is not JSON; BadData for a list or an entry of the wrong shape
    // (naming the list and the entry's index), or a size outside 0 to 2^31-1.
    static base::Result<AssetBundleMapData> Parse(std::string_view text, std::string_view where);
    static base::Result<AssetBundleMapData> FromJson(const base::Json& json,
                                                     std::string_view where);

    base::Json ToJson() const;
    // Indented UTF-8 text with a final newline, as the builder writes it.
    std::string ToText() const;
};

}  // namespace engine
