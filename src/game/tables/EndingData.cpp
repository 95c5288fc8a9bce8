/*
 * Fills one ending row, with the character columns read by the helpers shared from CharaColumns.
 */
#include "game/tables/EndingData.h"

#include "game/tables/CharaColumns.h"

namespace game {

void EndingDataRow::Read(base::JsonReader& columns) {
    columns.Read("id", id);
    columns.Read("endingId", endingId);
    ReadCharaId(columns, "charaId", charaId);
    ReadCharaState(columns, "charaState", charaState);
}

}  // namespace game
