#include "game/save/UserSaveData.h"

#include <functional>

#include "game/tables/ColumnReader.h"

namespace game::UserSaveData {
namespace {

using base::Error;
using base::Json;

// Reads a record with `read`, naming the record in any error.
template <typename Record>
base::Result<Record> ReadRecord(const Json& json, const char* name,
                                  const std::function<void(ColumnReader&, Record&)>& read) {
    if (!json.is_object()) {
        return Error::Make(Error::Code::ParseError, std::string(name) + " must be a JSON object");
    }
    ColumnReader fields(json);
    Record record;
    read(fields, record);
    if (fields.error()) {
        return Error::Make(Error::Code::ParseError, std::string(name) + ": " + *fields.error());
    }
    return record;
}

template <typename E>
void ReadEnum(ColumnReader& fields, std::string_view name, E& out) {
    fields.Enum<E>(name, out, {});
}

Json EntityJson(const UnlockData::Entity& entity) {
    Json json = Json::object();
    json["still"] = entity.still;
    json["ending"] = entity.ending;
    json["stamp"] = entity.stamp;
    return json;
}

void ReadEntity(ColumnReader& fields, UnlockData::Entity& entity) {
    fields.Int("still", entity.still);
    fields.Int("ending", entity.ending);
    fields.Int("stamp", entity.stamp);
}

Json SettingJson(const ConfigData::Setting& setting) {
    Json json = Json::object();
    json["volume"] = setting.volume;
    json["mute"] = setting.mute;
    return json;
}

void ReadSetting(ColumnReader& fields, ConfigData::Setting& setting) {
    fields.Int("volume", setting.volume);
    fields.Bool("mute", setting.mute);
}

}  // namespace

Json UserData::ToJson() const {
    Json json = Json::object();
    json["userId"] = userId;
    json["accessKey"] = accessKey;
    json["simpleId"] = simpleId;
    return json;
}

base::Result<UserData> UserData::FromJson(const Json& json) {
    return ReadRecord<UserData>(json, "UserData", [](ColumnReader& fields, UserData& record) {
        fields.String("userId", record.userId);
        fields.String("accessKey", record.accessKey);
        fields.String("simpleId", record.simpleId);
    });
}

Json TransferData::ToJson() const {
    Json json = Json::object();
    json["userId"] = userId;
    json["code"] = code;
    return json;
}

base::Result<TransferData> TransferData::FromJson(const Json& json) {
    return ReadRecord<TransferData>(json, "TransferData",
                                    [](ColumnReader& fields, TransferData& record) {
                                        fields.String("userId", record.userId);
                                        fields.String("code", record.code);
                                    });
}

Json NameData::ToJson() const {
    Json json = Json::object();
    json["userName"] = userName;
    json["heroineName"] = heroineName;
    return json;
}

base::Result<NameData> NameData::FromJson(const Json& json) {
    return ReadRecord<NameData>(json, "NameData", [](ColumnReader& fields, NameData& record) {
        fields.String("userName", record.userName);
        fields.String("heroineName", record.heroineName);
    });
}

Json StoryData::ToJson() const {
    Json json = Json::object();
    json["charaId"] = static_cast<std::int32_t>(charaId);
    json["favorability"] = favorability;
    json["progress"] = progress;
    json["nextStoryLabel"] = nextStoryLabel;
    json["isAfterCheckedEnding"] = isAfterCheckedEnding;
    json["isCheckedPrologue"] = isCheckedPrologue;
    return json;
}

base::Result<StoryData> StoryData::FromJson(const Json& json) {
    return ReadRecord<StoryData>(json, "StoryData", [](ColumnReader& fields, StoryData& record) {
        ReadEnum(fields, "charaId", record.charaId);
        fields.Int("favorability", record.favorability);
        fields.Int("progress", record.progress);
        fields.String("nextStoryLabel", record.nextStoryLabel);
        fields.Bool("isAfterCheckedEnding", record.isAfterCheckedEnding);
        fields.Bool("isCheckedPrologue", record.isCheckedPrologue);
    });
}

Json TimeData::ToJson() const {
    Json json = Json::object();
    json["intervalTime"] = intervalTime;
    json["remainTime"] = remainTime;
    json["lastAccessDate"] = lastAccessDate;
    json["carryOverTime"] = carryOverTime;
    return json;
}

base::Result<TimeData> TimeData::FromJson(const Json& json) {
    return ReadRecord<TimeData>(json, "TimeData", [](ColumnReader& fields, TimeData& record) {
        fields.Int("intervalTime", record.intervalTime);
        fields.Int("remainTime", record.remainTime);
        fields.Int64("lastAccessDate", record.lastAccessDate);
        fields.Int("carryOverTime", record.carryOverTime);
    });
}

Json ItemData::ToJson() const {
    Json items = Json::array();
    for (const auto& item : list) {
        Json entry = Json::object();
        entry["itemId"] = item.itemId;
        entry["num"] = item.num;
        items.push_back(std::move(entry));
    }
    Json json = Json::object();
    json["list"] = std::move(items);
    return json;
}

base::Result<ItemData> ItemData::FromJson(const Json& json) {
    return ReadRecord<ItemData>(json, "ItemData", [](ColumnReader& fields, ItemData& record) {
        fields.ObjectList("list", [&](ColumnReader& entry) {
            Item item;
            entry.Int("itemId", item.itemId);
            entry.Int("num", item.num);
            record.list.push_back(item);
        });
    });
}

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
    return (*const_cast<UnlockData*>(this))[id];
}

Json UnlockData::ToJson() const {
    Json json = Json::object();
    json["common"] = common;
    json["tutorial"] = tutorial;
    json["rudizu"] = EntityJson(rudizu);
    json["diruvo"] = EntityJson(diruvo);
    json["zaz"] = EntityJson(zaz);
    return json;
}

base::Result<UnlockData> UnlockData::FromJson(const Json& json) {
    return ReadRecord<UnlockData>(json, "UnlockData", [](ColumnReader& fields, UnlockData& record) {
        fields.Int("common", record.common);
        fields.Int("tutorial", record.tutorial);
        fields.Object("rudizu", [&](ColumnReader& entity) { ReadEntity(entity, record.rudizu); });
        fields.Object("diruvo", [&](ColumnReader& entity) { ReadEntity(entity, record.diruvo); });
        fields.Object("zaz", [&](ColumnReader& entity) { ReadEntity(entity, record.zaz); });
    });
}

Json ConfigData::ToJson() const {
    Json json = Json::object();
    json["resourceVersion"] = resourceVersion;
    json["notice"] = notice;
    json["bgm"] = SettingJson(bgm);
    json["se"] = SettingJson(se);
    json["voice"] = SettingJson(voice);
    json["charaState"] = static_cast<std::int32_t>(charaState);
    return json;
}

base::Result<ConfigData> ConfigData::FromJson(const Json& json) {
    return ReadRecord<ConfigData>(json, "ConfigData", [](ColumnReader& fields, ConfigData& record) {
        fields.String("resourceVersion", record.resourceVersion);
        fields.Bool("notice", record.notice);
        fields.Object("bgm", [&](ColumnReader& setting) { ReadSetting(setting, record.bgm); });
        fields.Object("se", [&](ColumnReader& setting) { ReadSetting(setting, record.se); });
        fields.Object("voice", [&](ColumnReader& setting) { ReadSetting(setting, record.voice); });
        ReadEnum(fields, "charaState", record.charaState);
    });
}

Json CoinData::ToJson() const {
    Json json = Json::object();
    json["coin"] = coin;
    return json;
}

base::Result<CoinData> CoinData::FromJson(const Json& json) {
    return ReadRecord<CoinData>(json, "CoinData", [](ColumnReader& fields, CoinData& record) {
        fields.Int("coin", record.coin);
    });
}

Json DebugSettingData::ToJson() const {
    Json json = Json::object();
    json["isReadOfNotWait"] = isReadOfNotWait;
    json["isEnableAPI"] = isEnableAPI;
    json["isDispLog"] = isDispLog;
    return json;
}

base::Result<DebugSettingData> DebugSettingData::FromJson(const Json& json) {
    return ReadRecord<DebugSettingData>(json, "DebugSettingData",
                                        [](ColumnReader& fields, DebugSettingData& record) {
                                            fields.Bool("isReadOfNotWait", record.isReadOfNotWait);
                                            fields.Bool("isEnableAPI", record.isEnableAPI);
                                            fields.Bool("isDispLog", record.isDispLog);
                                        });
}

}  // namespace game::UserSaveData
