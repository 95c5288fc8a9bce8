#include "game/tables/EndingData.h"

#include "game/tables/CharaColumns.h"

namespace game {

void EndingDataRow::Read(ColumnReader& columns) {
    columns.Int("id", id);
    columns.String("endingId", endingId);
    ReadCharaId(columns, "charaId", charaId);
    ReadCharaState(columns, "charaState", charaState);
}

}  // namespace game
