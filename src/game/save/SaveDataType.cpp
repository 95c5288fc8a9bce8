/*
 * Converts save data categories to their names and back through one table indexed by the enum
 * value.
 */
#include "game/save/SaveDataType.h"

#include <array>

namespace game {
namespace {

// The order must follow the enum values from 0 up: Story is 3 and Names[3] is "Story".
constexpr std::array<std::string_view, 10> Names = {"User", "Transfer",    "Name",   "Story",
                                                    "Time", "Item",        "Unlock", "Config",
                                                    "Coin", "DebugSetting"};

}  // namespace

std::string_view SaveDataTypeName(SaveDataType type) {
    if (type == SaveDataType::None) return "None";
    if (!IsSaveDataCategory(type)) return "Num";
    return Names[static_cast<size_t>(type)];
}

std::optional<SaveDataType> SaveDataTypeFromName(std::string_view name) {
    for (size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) return static_cast<SaveDataType>(i);
    }
    return std::nullopt;
}

}  // namespace game
