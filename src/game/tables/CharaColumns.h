#pragma once

#include <cstdint>
#include <string_view>

#include "game/define/AppDefine.h"
#include "game/tables/ColumnReader.h"

namespace game {

// Character columns, written as numbers or as the AppDefine member names ("Zaz", "Human").
void ReadCharaId(ColumnReader& columns, std::string_view column, std::int32_t& out);
void ReadCharaState(ColumnReader& columns, std::string_view column, AppDefine::CharaState& out);

}  // namespace game
