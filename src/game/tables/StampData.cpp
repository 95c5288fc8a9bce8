/*
 * Fills one stamp row from its JSON object; the character column goes through ReadCharaId, unlike
 * the plainly read columns.
 */
#include "game/tables/StampData.h"

#include "game/tables/CharaColumns.h"

namespace game {

void StampDataRow::Read(base::JsonReader& columns) {
    columns.Read("id", id);
    ReadCharaId(columns, "charaId", charaId);
    columns.Read("stampId", stampId);
    columns.Read("label", label);
    columns.Read("icon", icon);
    columns.Read("defaultUnlock", defaultUnlock);
}

}  // namespace game
