#include "game/tables/AssetPathTable.h"

namespace game {

void AssetPathTableRow::Read(ColumnReader& columns) {
    columns.String("key", key);
    columns.String("assetPath", assetPath);
    columns.String("resourcesPath", resourcesPath);
}

}  // namespace game
