#include "game/tables/ShopData.h"

namespace game {

void ShopDataRow::Read(ColumnReader& columns) {
    columns.Int("setId", setId);
    columns.String("name", name);
    columns.String("icon", icon);
    columns.String("explain", explain);
    columns.Int("price", price);
    columns.IntList("productIds", productIds);
}

}  // namespace game
