#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Json.h"
#include "base/Result.h"
#include "game/define/AppDefine.h"

// The ten save records, one per category. Each writes itself as one compact JSON object whose
// keys are its fields in declaration order (the order saved files and the server mirror rely
// on). Reading fills the fields present and keeps the starting value of any field left out; a
// field of the wrong type fails the whole read.
namespace game::UserSaveData {

// The server account of this installation.
struct UserData {
    std::string userId;
    std::string accessKey;
    std::string simpleId;

    base::Json ToJson() const;
    static base::Result<UserData> FromJson(const base::Json& json);
    bool operator==(const UserData&) const = default;
};

// The last account-transfer code.
struct TransferData {
    std::string userId;
    std::string code;

    base::Json ToJson() const;
    static base::Result<TransferData> FromJson(const base::Json& json);
    bool operator==(const TransferData&) const = default;
};

struct NameData {
    std::string userName = "ユーザー";
    std::string heroineName = "vuz";

    base::Json ToJson() const;
    static base::Result<NameData> FromJson(const base::Json& json);
    bool operator==(const NameData&) const = default;
};

struct StoryData {
    AppDefine::CharaId charaId = AppDefine::CharaId::None;
    // Towards the character's human side, 0 to 100.
    std::int32_t favorability = 50;
    // Half chapters: 35 Beast ending, 36 Human ending, 37 after the ending.
    std::int32_t progress = 0;
    std::string nextStoryLabel;
    bool isAfterCheckedEnding = false;
    bool isCheckedPrologue = false;

    std::int32_t favorabilityHuman() const { return favorability; }
    std::int32_t favorabilityBeast() const { return 100 - favorability; }

    base::Json ToJson() const;
    static base::Result<StoryData> FromJson(const base::Json& json);
    bool operator==(const StoryData&) const = default;
};

// The wait between chapters. Times in milliseconds; lastAccessDate in ticks.
struct TimeData {
    std::int32_t intervalTime = 0;
    std::int32_t remainTime = 0;
    std::int64_t lastAccessDate = 0;
    std::int32_t carryOverTime = 0;

    base::Json ToJson() const;
    static base::Result<TimeData> FromJson(const base::Json& json);
    bool operator==(const TimeData&) const = default;
};

struct ItemData {
    struct Item {
        std::int32_t itemId = 0;
        std::int32_t num = 0;
        bool operator==(const Item&) const = default;
    };

    std::vector<Item> list;

    base::Json ToJson() const;
    static base::Result<ItemData> FromJson(const base::Json& json);
    bool operator==(const ItemData&) const = default;
};

// Bit sets of unlocked stills, stamps and endings. An id selects bit (id mod 32).
struct UnlockData {
    struct Entity {
        std::int32_t still = 0;
        // Bits by CharaState: 1 Beast ending, 2 Human ending.
        std::int32_t ending = 0;
        std::int32_t stamp = 0;
        bool operator==(const Entity&) const = default;
    };

    std::int32_t common = 0;
    std::int32_t tutorial = 0;  // AppDefine::TutorialFlag bits
    // Written in this order: rudizu before diruvo.
    Entity rudizu;
    Entity diruvo;
    Entity zaz;

    // The character's entity; null for None, Num or any other value.
    Entity* operator[](AppDefine::CharaId id);
    const Entity* operator[](AppDefine::CharaId id) const;

    base::Json ToJson() const;
    static base::Result<UnlockData> FromJson(const base::Json& json);
    bool operator==(const UnlockData&) const = default;
};

struct ConfigData {
    struct Setting {
        static constexpr std::int32_t DefaultVolume = 5;
        // 0 to 10, applied as volume / 10.
        std::int32_t volume = DefaultVolume;
        bool mute = false;
        bool operator==(const Setting&) const = default;
    };

    std::string resourceVersion;
    bool notice = true;
    Setting bgm;
    Setting se;
    Setting voice;
    AppDefine::CharaState charaState = AppDefine::CharaState::Human;

    base::Json ToJson() const;
    static base::Result<ConfigData> FromJson(const base::Json& json);
    bool operator==(const ConfigData&) const = default;
};

struct CoinData {
    std::int32_t coin = 0;

    base::Json ToJson() const;
    static base::Result<CoinData> FromJson(const base::Json& json);
    bool operator==(const CoinData&) const = default;
};

struct DebugSettingData {
    bool isReadOfNotWait = false;
    bool isEnableAPI = true;
    bool isDispLog = true;

    base::Json ToJson() const;
    static base::Result<DebugSettingData> FromJson(const base::Json& json);
    bool operator==(const DebugSettingData&) const = default;
};

}  // namespace game::UserSaveData
