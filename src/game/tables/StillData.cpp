/*
 * Fills one still row from its JSON object; the bit number is stored unchecked, and
 * StillDataManager tests its range when converting the table.
 */
#include "game/tables/StillData.h"

#include "game/tables/CharaColumns.h"

namespace game {

void StillDataRow::Read(base::JsonReader& columns) {
    columns.Read("id", id);
    ReadCharaId(columns, "charaId", charaId);
    columns.Read("stillId", stillId);
    columns.Read("label", label);
    columns.Read("stillFileName", stillFileName);
    columns.Read("thumbnailFileName", thumbnailFileName);
    columns.Read("textId", textId);
}

}  // namespace game
