#pragma once

#include <cstdint>
#include <string>

#include "game/tables/TableAsset.h"

namespace game {

// Character icons shown beside names and in the character selection.
struct StampDataRow {
    std::int32_t id = 0;
    // Diruvo, Rudizu or Zaz; any other value is a common stamp.
    std::int32_t charaId = 0;
    // Bit number in the character's (or the common) stamp set, 0 to 31.
    std::int32_t stampId = 0;
    std::string label;
    std::string icon;
    bool defaultUnlock = false;

    void Read(base::JsonReader& columns);
};

class StampData : public TableAsset<StampDataRow> {
public:
    using TableAsset::TableAsset;
    static constexpr const char* FileName = "StampData.json";
};

}  // namespace game
