/*
 * Fills one picture row from its columns.
 */
#include "game/tables/CharacterImage.h"

namespace game {

void CharacterImageRow::Read(base::JsonReader& columns) {
    columns.Read("id", id);
    columns.Read("group", group);
    // The row stores usage as an integer, so it passes through the enumeration here and is cast
    // back after the names are resolved.
    auto usageValue = static_cast<Usage>(usage);
    columns.Enum("usage", usageValue,
                 {{"MyPage", Usage::MyPage},
                  {"Profile", Usage::Profile},
                  {"PhotoShoot", Usage::PhotoShoot}});
    usage = static_cast<std::int32_t>(usageValue);
    columns.Read("path", path);
    columns.Read("dispName", dispName);
}

}  // namespace game
