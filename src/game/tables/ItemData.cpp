#include "game/tables/ItemData.h"

namespace game::Item {

void ItemDataRow::Read(ColumnReader& columns) {
    columns.Int("id", id);
    columns.String("nameTextKey", nameTextKey);
    columns.Enum("type", type,
                 {{"FavorabilityBeast", ItemType::FavorabilityBeast},
                  {"FavorabilityHuman", ItemType::FavorabilityHuman},
                  {"Time", ItemType::Time},
                  {"AfterStoryTicket", ItemType::AfterStoryTicket},
                  {"Num", ItemType::Num}});
    columns.Int("value", value);
    columns.String("icon", icon);
    columns.String("explainTextKey", explainTextKey);
    columns.Int("productId", productId);
    columns.Int("price", price);
    columns.String("nameDebug", nameDebug);
    columns.OptionalString("explainDebug", explainDebug);
    columns.Int("numElementId", numElementId);
    columns.Elements("useElements", useElements);
}

}  // namespace game::Item
