#include "game/tables/InitialItemTable.h"

namespace game {

void InitialItemTableRow::Read(ColumnReader& columns) {
    columns.Int("elementId", elementId);
    columns.Int("value", value);
}

}  // namespace game
