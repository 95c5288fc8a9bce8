#include "game/tables/CharacterImage.h"

namespace game {

void CharacterImageRow::Read(ColumnReader& columns) {
    columns.Int("id", id);
    columns.Int("group", group);
    auto usageValue = static_cast<Usage>(usage);
    columns.Enum("usage", usageValue,
                 {{"MyPage", Usage::MyPage},
                  {"Profile", Usage::Profile},
                  {"PhotoShoot", Usage::PhotoShoot}});
    usage = static_cast<std::int32_t>(usageValue);
    columns.String("path", path);
    columns.String("dispName", dispName);
}

}  // namespace game
