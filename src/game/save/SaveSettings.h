#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "game/save/SaveDataType.h"
#include "game/save/UserSaveData.h"

namespace game {

// How the save store is set up (content/config/save.json):
//
//   {"filePath": "SaveData", "fileName": "tobirune",
//    "cryptKeys": ["<16 ASCII characters or empty>", … ten, indexed by category],
//    "novelKey": "ZebraWhistle4Cup",
//    "saveDataFirstType": "User", "saveDataLastType": "Story",
//    "defaults": {"User": {…}, "Name": {…}, "Story": {…}, "Unlock": {…}, "Config": {…}}}
//
// Every member may be left out and keeps the value below. An empty key leaves its category's
// file plain.
struct SaveSettings {
    static constexpr const char* DefaultNovelKey = "ZebraWhistle4Cup";

    // Save folder under the persistent data folder, and the common prefix of the file names.
    std::string filePath;
    std::string fileName;
    std::array<std::string, static_cast<size_t>(SaveDataType::Num)> cryptKeys;
    std::string novelKey = DefaultNovelKey;
    SaveDataType saveDataFirstType = SaveDataType::User;
    SaveDataType saveDataLastType = SaveDataType::Story;
    UserSaveData::UserData defaultUserData;
    UserSaveData::NameData defaultNameData;
    UserSaveData::StoryData defaultStoryData;
    UserSaveData::UnlockData defaultUnlockData;
    UserSaveData::ConfigData defaultConfigData;

    // Refuses a key that is not empty and not 16 ASCII characters (AES-128 takes exactly 16;
    // other lengths would need a block size AES lacks), a cryptKeys list that is not ten strings,
    // a save folder that is absolute or climbs out with "..", and a file prefix holding '/'.
    // Errors name `where` and the member, never a key's text.
    static base::Result<SaveSettings> Parse(std::string_view text, std::string_view where);
    // The same checks on settings made in code.
    base::Status Validate(std::string_view where) const;
    static base::Result<SaveSettings> LoadFile(const std::string& path);
    // Application::streamingAssetsPath() + "/config/save.json".
    static std::string DefaultPath();
};

}  // namespace game
