/*
 * Fills an asset path row from the JSON columns of the same names.
 */
#include "game/tables/AssetPathTable.h"

namespace game {

void AssetPathTableRow::Read(base::JsonReader& columns) {
    columns.Read("key", key);
    columns.Read("assetPath", assetPath);
    columns.Read("resourcesPath", resourcesPath);
}

}  // namespace game
