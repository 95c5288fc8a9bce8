/*
 * Fills one shop row from its JSON object; a column the object lacks leaves the default.
 */
#include "game/tables/ShopData.h"

namespace game {

void ShopDataRow::Read(base::JsonReader& columns) {
    columns.Read("setId", setId);
    columns.Read("name", name);
    columns.Read("icon", icon);
    columns.Read("explain", explain);
    columns.Read("price", price);
    columns.Read("productIds", productIds);
}

}  // namespace game
