/*
 * Converts the ten save records to JSON and back. Each ToJson adds its keys one by one, and the
 * order of those statements is the order in the saved text. Each FromJson hands ReadRecord a small
 * function that names the fields, and ReadRecord does the shared work: it checks for an object,
 * starts from a default record and turns a reading problem into an error. A key is spelled once
 * for writing and once for reading, and the two must agree, because a key that is not found counts
 * as left out and quietly leaves the starting value.
 */
#include "game/save/UserSaveData.h"

#include <functional>

#include "base/JsonReader.h"

namespace game::UserSaveData {
namespace {

using base::Error;
using base::Json;

// Reads a record with `read`, naming the record in any error.
template <typename Record>
base::Result<Record> ReadRecord(const Json& json, const char* name,
                                const std::function<void(base::JsonReader&, Record&)>& read) {
    // An array, number or null is refused before any field is read, with a message such as
    // "StoryData must be a JSON object".
    if (!json.is_object()) {
        return Error::Make(Error::Code::ParseError, std::string(name) + " must be a JSON object");
    }
    base::JsonReader fields(json);
    // The default member values are what a missing field falls back to. Reading {} as NameData,
    // for instance, gives the heroine name "vuz", so changing a default in the struct also changes
    // how older, shorter files load.
    Record record;
    read(fields, record);
    // The read functions do not check each field; the reader keeps the problem and it is looked at
    // once here. On a problem the partly filled record is dropped, so the caller gets a complete
    // record or an error, never a mixture.
    if (fields.problem()) {
        // The prefix tells which record failed: {"progress":"3"} gives a message that begins with
        // "StoryData: ".
        return Error::Make(Error::Code::ParseError, std::string(name) + ": " + *fields.problem());
    }
    return record;
}

// Deduces the enum type from the target field, so callers pass only the key and the field.
template <typename E>
void ReadEnum(base::JsonReader& fields, std::string_view name, E& out) {
    fields.Enum<E>(name, out, {});
}

// Shared by the three characters, so a key changed here changes all of them and must be changed in
// ReadEntity as well.
Json EntityJson(const UnlockData::Entity& entity) {
    Json json = Json::object();
    json["still"] = entity.still;
    json["ending"] = entity.ending;
    json["stamp"] = entity.stamp;
    return json;
}

// Writes straight into the entity it is given, so bit sets missing from the JSON keep the value
// they had, which is 0 in a new record.
void ReadEntity(base::JsonReader& fields, UnlockData::Entity& entity) {
    fields.Read("still", entity.still);
    fields.Read("ending", entity.ending);
    fields.Read("stamp", entity.stamp);
}

// Shared by bgm, se and voice. The volume is stored as the whole number from 0 to 10, not as the
// fraction that is applied to the sound.
Json SettingJson(const ConfigData::Setting& setting) {
    Json json = Json::object();
    json["volume"] = setting.volume;
    json["mute"] = setting.mute;
    return json;
}

void ReadSetting(base::JsonReader& fields, ConfigData::Setting& setting) {
    fields.Read("volume", setting.volume);
    fields.Read("mute", setting.mute);
}

}  // namespace

// The result holds the access key as readable text, so neither it nor its dump may go to the log.
Json UserData::ToJson() const {
    Json json = Json::object();
    json["userId"] = userId;
    json["accessKey"] = accessKey;
    json["simpleId"] = simpleId;
    return json;
}

base::Result<UserData> UserData::FromJson(const Json& json) {
    return ReadRecord<UserData>(json, "UserData", [](base::JsonReader& fields, UserData& record) {
        fields.Read("userId", record.userId);
        fields.Read("accessKey", record.accessKey);
        fields.Read("simpleId", record.simpleId);
    });
}

// The transfer code is readable in this JSON too, and the same care applies as for the access key.
Json TransferData::ToJson() const {
    Json json = Json::object();
    json["userId"] = userId;
    json["code"] = code;
    return json;
}

base::Result<TransferData> TransferData::FromJson(const Json& json) {
    return ReadRecord<TransferData>(json, "TransferData",
                                    [](base::JsonReader& fields, TransferData& record) {
                                        fields.Read("userId", record.userId);
                                        fields.Read("code", record.code);
                                    });
}

Json NameData::ToJson() const {
    Json json = Json::object();
    json["userName"] = userName;
    json["heroineName"] = heroineName;
    return json;
}

base::Result<NameData> NameData::FromJson(const Json& json) {
    return ReadRecord<NameData>(json, "NameData", [](base::JsonReader& fields, NameData& record) {
        fields.Read("userName", record.userName);
        fields.Read("heroineName", record.heroineName);
    });
}

Json StoryData::ToJson() const {
    Json json = Json::object();
    // Stored as the enumerator's number, so renumbering CharaId would change the meaning of files
    // already saved.
    json["charaId"] = static_cast<std::int32_t>(charaId);
    // Only the human side is stored. The beast side is worked out from it, so a stored 73 means 27
    // for the beast.
    json["favorability"] = favorability;
    json["progress"] = progress;
    json["nextStoryLabel"] = nextStoryLabel;
    json["isAfterCheckedEnding"] = isAfterCheckedEnding;
    json["isCheckedPrologue"] = isCheckedPrologue;
    return json;
}

// A file that lacks some keys still loads: without favorability the record has 50, and without
// charaId it has None.
base::Result<StoryData> StoryData::FromJson(const Json& json) {
    return ReadRecord<StoryData>(
        json, "StoryData", [](base::JsonReader& fields, StoryData& record) {
            ReadEnum(fields, "charaId", record.charaId);
            fields.Read("favorability", record.favorability);
            fields.Read("progress", record.progress);
            fields.Read("nextStoryLabel", record.nextStoryLabel);
            fields.Read("isAfterCheckedEnding", record.isAfterCheckedEnding);
            fields.Read("isCheckedPrologue", record.isCheckedPrologue);
        });
}

Json TimeData::ToJson() const {
    Json json = Json::object();
    json["intervalTime"] = intervalTime;
    json["remainTime"] = remainTime;
    // This is the one 64-bit value in the record, as it counts ticks; the others are 32-bit
    // milliseconds.
    json["lastAccessDate"] = lastAccessDate;
    json["carryOverTime"] = carryOverTime;
    return json;
}

base::Result<TimeData> TimeData::FromJson(const Json& json) {
    return ReadRecord<TimeData>(json, "TimeData", [](base::JsonReader& fields, TimeData& record) {
        fields.Read("intervalTime", record.intervalTime);
        fields.Read("remainTime", record.remainTime);
        fields.Read("lastAccessDate", record.lastAccessDate);
        fields.Read("carryOverTime", record.carryOverTime);
    });
}

Json ItemData::ToJson() const {
    // Starting from an array keeps "list" an array even when there are no items.
    Json items = Json::array();
    for (const auto& item : list) {
        Json entry = Json::object();
        entry["itemId"] = item.itemId;
        entry["num"] = item.num;
        // The entry is built anew in each pass, so it can be moved into the array and must not be
        // used afterwards.
        items.push_back(std::move(entry));
    }
    Json json = Json::object();
    json["list"] = std::move(items);
    return json;
}

base::Result<ItemData> ItemData::FromJson(const Json& json) {
    return ReadRecord<ItemData>(json, "ItemData", [](base::JsonReader& fields, ItemData& record) {
        fields.ObjectList("list", [&](base::JsonReader& entry) {
            // A new Item for each entry means a missing num reads as 0 and cannot carry over from
            // the entry before.
            Item item;
            entry.Read("itemId", item.itemId);
            entry.Read("num", item.num);
            // Entries are appended in file order with no check for a repeated itemId, so two
            // entries with the same id stay two items.
            record.list.push_back(item);
        });
    });
}

// The pointer leads into this record, so it is valid only as long as the record is, and callers
// must check for null. A new character needs a case here and a matching line in both ToJson and
// FromJson.
UnlockData::Entity* UnlockData::operator[](AppDefine::CharaId id) {
    switch (id) {
        case AppDefine::CharaId::Diruvo:
            return &diruvo;
        case AppDefine::CharaId::Rudizu:
            return &rudizu;
        case AppDefine::CharaId::Zaz:
            return &zaz;
        default:
            return nullptr;
    }
}

const UnlockData::Entity* UnlockData::operator[](AppDefine::CharaId id) const {
    // The cast selects the non-const overload; without it this operator would call itself without
    // end. That overload only takes addresses and changes nothing, and the result becomes a
    // pointer to const again on return.
    return (*const_cast<UnlockData*>(this))[id];
}

Json UnlockData::ToJson() const {
    Json json = Json::object();
    json["common"] = common;
    json["tutorial"] = tutorial;
    // The order of these lines shows up in the saved text, so rudizu stays ahead of diruvo
    // although the switch above lists them the other way round.
    json["rudizu"] = EntityJson(rudizu);
    json["diruvo"] = EntityJson(diruvo);
    json["zaz"] = EntityJson(zaz);
    return json;
}

base::Result<UnlockData> UnlockData::FromJson(const Json& json) {
    return ReadRecord<UnlockData>(
        json, "UnlockData", [](base::JsonReader& fields, UnlockData& record) {
            // Fields are looked up by name, so the order of the reads does not affect the result.
            fields.Read("common", record.common);
            fields.Read("tutorial", record.tutorial);
            fields.Object("rudizu",
                          [&](base::JsonReader& entity) { ReadEntity(entity, record.rudizu); });
            fields.Object("diruvo",
                          [&](base::JsonReader& entity) { ReadEntity(entity, record.diruvo); });
            fields.Object("zaz", [&](base::JsonReader& entity) { ReadEntity(entity, record.zaz); });
        });
}

Json ConfigData::ToJson() const {
    Json json = Json::object();
    json["resourceVersion"] = resourceVersion;
    json["notice"] = notice;
    json["bgm"] = SettingJson(bgm);
    json["se"] = SettingJson(se);
    json["voice"] = SettingJson(voice);
    // Stored as a number like charaId, so Human is written as 2.
    json["charaState"] = static_cast<std::int32_t>(charaState);
    return json;
}

base::Result<ConfigData> ConfigData::FromJson(const Json& json) {
    return ReadRecord<ConfigData>(
        json, "ConfigData", [](base::JsonReader& fields, ConfigData& record) {
            fields.Read("resourceVersion", record.resourceVersion);
            fields.Read("notice", record.notice);
            // Each nested object fills its own Setting. Where one is left out, that sound keeps
            // volume 5 and stays unmuted.
            fields.Object("bgm",
                          [&](base::JsonReader& setting) { ReadSetting(setting, record.bgm); });
            fields.Object("se",
                          [&](base::JsonReader& setting) { ReadSetting(setting, record.se); });
            fields.Object("voice",
                          [&](base::JsonReader& setting) { ReadSetting(setting, record.voice); });
            ReadEnum(fields, "charaState", record.charaState);
        });
}

Json CoinData::ToJson() const {
    Json json = Json::object();
    json["coin"] = coin;
    return json;
}

base::Result<CoinData> CoinData::FromJson(const Json& json) {
    return ReadRecord<CoinData>(json, "CoinData", [](base::JsonReader& fields, CoinData& record) {
        fields.Read("coin", record.coin);
    });
}

Json DebugSettingData::ToJson() const {
    Json json = Json::object();
    json["isReadOfNotWait"] = isReadOfNotWait;
    json["isEnableAPI"] = isEnableAPI;
    json["isDispLog"] = isDispLog;
    return json;
}

// A missing isEnableAPI or isDispLog reads as true and a missing isReadOfNotWait as false,
// following the defaults in the struct.
base::Result<DebugSettingData> DebugSettingData::FromJson(const Json& json) {
    return ReadRecord<DebugSettingData>(json, "DebugSettingData",
                                        [](base::JsonReader& fields, DebugSettingData& record) {
                                            fields.Read("isReadOfNotWait", record.isReadOfNotWait);
                                            fields.Read("isEnableAPI", record.isEnableAPI);
                                            fields.Read("isDispLog", record.isDispLog);
                                        });
}

}  // namespace game::UserSaveData
