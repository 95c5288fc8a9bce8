#pragma once

#include <cstdint>
#include <string>

#include "game/tables/TableAsset.h"

namespace game {

// The game server's element kinds: what each counter id stands for.
struct ElementTableData {
    enum class EElementType : std::int32_t { None = 0, Favorability = 1, Time = 2, Item = 3 };

    std::string key;
    std::int32_t elementId = 0;
    EElementType type = EElementType::None;

    void Read(base::JsonReader& columns);
};

class ElementTable : public TableAsset<ElementTableData> {
public:
    using EElementType = ElementTableData::EElementType;
    using TableAsset::TableAsset;
    static constexpr const char* FileName = "ElementTable.json";
};

}  // namespace game
