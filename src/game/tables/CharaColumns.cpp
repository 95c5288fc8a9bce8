/*
 * Turns character id and state columns into values through the reader's Enum, with one shared list
 * of names for each.
 */
#include "game/tables/CharaColumns.h"

namespace game {

void ReadCharaId(base::JsonReader& columns, std::string_view column, std::int32_t& out) {
    using CharaId = AppDefine::CharaId;
    // Starts from the row's current number, so a value that Enum leaves alone is written back
    // unchanged.
    auto value = static_cast<CharaId>(out);
    columns.Enum(column, value,
                 {{"None", CharaId::None},
                  {"Diruvo", CharaId::Diruvo},
                  {"Rudizu", CharaId::Rudizu},
                  {"Zaz", CharaId::Zaz}});
    out = static_cast<std::int32_t>(value);
}

void ReadCharaState(base::JsonReader& columns, std::string_view column,
                    AppDefine::CharaState& out) {
    using CharaState = AppDefine::CharaState;
    columns.Enum(
        column, out,
        {{"None", CharaState::None}, {"Beast", CharaState::Beast}, {"Human", CharaState::Human}});
}

}  // namespace game
