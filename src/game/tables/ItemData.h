#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/tables/TableAsset.h"
#include "wire/DbElement.h"

namespace game::Item {

// The items: what each does, what sells it and which server element counts it.
struct ItemDataRow {
    enum class ItemType : std::int32_t {
        FavorabilityBeast = 0,
        FavorabilityHuman = 1,
        Time = 2,
        AfterStoryTicket = 3,
        Num = 4
    };

    std::int32_t id = 0;
    std::string nameTextKey;
    ItemType type = ItemType::Num;
    // Favourability points, seconds of wait removed, or the CharaId of the after-story.
    std::int32_t value = 0;
    std::string icon;
    std::string explainTextKey;
    std::int32_t productId = 0;
    std::int32_t price = 0;
    std::string nameDebug;
    std::optional<std::string> explainDebug;
    // The server element counting how many the player owns; 0 = none.
    std::int32_t numElementId = 0;
    // Sent to the server when the item is used.
    std::vector<wire::DbElement> useElements;

    void Read(base::JsonReader& columns);
};

class ItemData : public TableAsset<ItemDataRow> {
public:
    using ItemType = ItemDataRow::ItemType;
    using TableAsset::TableAsset;
    static constexpr const char* FileName = "ItemData.json";
};

}  // namespace game::Item
