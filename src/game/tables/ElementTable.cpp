/*
 * Fills one element row from its columns, taking the type by name through the list given to Enum.
 */
#include "game/tables/ElementTable.h"

namespace game {

void ElementTableData::Read(base::JsonReader& columns) {
    columns.Read("key", key);
    columns.Read("elementId", elementId);
    columns.Enum("type", type,
                 {{"None", EElementType::None},
                  {"Favorability", EElementType::Favorability},
                  {"Time", EElementType::Time},
                  {"Item", EElementType::Item}});
}

}  // namespace game
