/*
 * Fills one starting-gift row: an element id and its amount.
 */
#include "game/tables/InitialItemTable.h"

namespace game {

void InitialItemTableRow::Read(base::JsonReader& columns) {
    columns.Read("elementId", elementId);
    columns.Read("value", value);
}

}  // namespace game
