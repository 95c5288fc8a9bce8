#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The save data categories, one file and one record each. The member name is the category's
// name in file names and server record keys.
enum class SaveDataType : std::int32_t {
    None = -1,
    User = 0,
    Transfer = 1,
    Name = 2,
    Story = 3,
    Time = 4,
    Item = 5,
    Unlock = 6,
    Config = 7,
    Coin = 8,
    DebugSetting = 9,
    Num = 10
};

// "User", "Story", …; "None" and "Num" for the two non-categories.
std::string_view SaveDataTypeName(SaveDataType type);
std::optional<SaveDataType> SaveDataTypeFromName(std::string_view name);
// True for User … DebugSetting.
constexpr bool IsSaveDataCategory(SaveDataType type) {
    return type >= SaveDataType::User && type < SaveDataType::Num;
}

}  // namespace game
