#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/TableAsset.h"

namespace game {

// Coin-shop product sets as the game shows them; the server's list decides which are on sale
// and at what price.
struct ShopDataRow {
    std::int32_t setId = 0;
    std::string name;
    std::string icon;
    std::string explain;
    std::int32_t price = 0;
    // The first product names the item shown.
    std::vector<std::int32_t> productIds;

    void Read(base::JsonReader& columns);
};

class ShopData : public TableAsset<ShopDataRow> {
public:
    using TableAsset::TableAsset;
    static constexpr const char* FileName = "ShopData.json";
};

}  // namespace game
