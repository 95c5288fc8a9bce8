#pragma once

#include <cstdint>
#include <string>

#include "game/tables/TableAsset.h"

namespace game {

// Album stills. Ids are meant to run 1 to N without gaps: the look-ups by other columns scan
// exactly those ids.
struct StillDataRow {
    std::int32_t id = 0;
    // Diruvo, Rudizu or Zaz; any other value is a common still.
    std::int32_t charaId = 0;
    // Bit number in the character's (or the common) still set, 0 to 31.
    std::int32_t stillId = 0;
    std::string label;
    std::string stillFileName;
    std::string thumbnailFileName;
    std::string textId;

    void Read(base::JsonReader& columns);
};

class StillData : public TableAsset<StillDataRow> {
public:
    using TableAsset::TableAsset;
    static constexpr const char* FileName = "StillData.json";
};

}  // namespace game
