/*
 * Fills one item row from its columns, including the nested list of elements sent on use.
 */
#include "game/tables/ItemData.h"

namespace game::Item {

void ItemDataRow::Read(base::JsonReader& columns) {
    columns.Read("id", id);
    columns.Read("nameTextKey", nameTextKey);
    // Num is both the row's default and an accepted name here, so a row of that type may have left
    // the column out or named it.
    columns.Enum("type", type,
                 {{"FavorabilityBeast", ItemType::FavorabilityBeast},
                  {"FavorabilityHuman", ItemType::FavorabilityHuman},
                  {"Time", ItemType::Time},
                  {"AfterStoryTicket", ItemType::AfterStoryTicket},
                  {"Num", ItemType::Num}});
    columns.Read("value", value);
    columns.Read("icon", icon);
    columns.Read("explainTextKey", explainTextKey);
    columns.Read("productId", productId);
    columns.Read("price", price);
    columns.Read("nameDebug", nameDebug);
    columns.Read("explainDebug", explainDebug);
    columns.Read("numElementId", numElementId);
    columns.Records("useElements", useElements);
}

}  // namespace game::Item
