#pragma once

#include <string>

#include "game/tables/TableAsset.h"

namespace game {

// Where each named asset lives: inside the content bundles, and (when one ships with the
// application) as a shipped copy.
struct AssetPathTableRow {
    std::string key;
    std::string assetPath;
    std::string resourcesPath;

    void Read(base::JsonReader& columns);
};

class AssetPathTable : public TableAsset<AssetPathTableRow> {
public:
    using TableAsset::TableAsset;
    static constexpr const char* FileName = "AssetPathTable.json";
};

}  // namespace game
