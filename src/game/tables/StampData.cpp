#include "game/tables/StampData.h"

#include "game/tables/CharaColumns.h"

namespace game {

void StampDataRow::Read(ColumnReader& columns) {
    columns.Int("id", id);
    ReadCharaId(columns, "charaId", charaId);
    columns.Int("stampId", stampId);
    columns.String("label", label);
    columns.String("icon", icon);
    columns.Bool("defaultUnlock", defaultUnlock);
}

}  // namespace game
