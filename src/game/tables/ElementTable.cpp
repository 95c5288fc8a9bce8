#include "game/tables/ElementTable.h"

namespace game {

void ElementTableData::Read(ColumnReader& columns) {
    columns.String("key", key);
    columns.Int("elementId", elementId);
    columns.Enum("type", type,
                 {{"None", EElementType::None},
                  {"Favorability", EElementType::Favorability},
                  {"Time", EElementType::Time},
                  {"Item", EElementType::Item}});
}

}  // namespace game
