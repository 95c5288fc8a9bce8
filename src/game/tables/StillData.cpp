#include "game/tables/StillData.h"

#include "game/tables/CharaColumns.h"

namespace game {

void StillDataRow::Read(ColumnReader& columns) {
    columns.Int("id", id);
    ReadCharaId(columns, "charaId", charaId);
    columns.Int("stillId", stillId);
    columns.String("label", label);
    columns.String("stillFileName", stillFileName);
    columns.String("thumbnailFileName", thumbnailFileName);
    columns.String("textId", textId);
}

}  // namespace game
