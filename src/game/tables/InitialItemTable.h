#pragma once

#include <cstdint>

#include "game/tables/TableAsset.h"

namespace game {

// What a new player receives: an amount of a server element.
struct InitialItemTableRow {
    std::int32_t elementId = 0;
    std::int32_t value = 0;

    void Read(base::JsonReader& columns);
};

class InitialItemTable : public TableAsset<InitialItemTableRow> {
public:
    using TableAsset::TableAsset;
    static constexpr const char* FileName = "InitialItemTable.json";
};

}  // namespace game
