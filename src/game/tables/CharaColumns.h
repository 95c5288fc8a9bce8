#pragma once

#include <cstdint>
#include <string_view>

#include "base/JsonReader.h"
#include "game/define/AppDefine.h"

namespace game {

// Character columns, written as numbers or as the AppDefine member names ("Zaz", "Human").
void ReadCharaId(base::JsonReader& columns, std::string_view column, std::int32_t& out);
void ReadCharaState(base::JsonReader& columns, std::string_view column, AppDefine::CharaState& out);

}  // namespace game
