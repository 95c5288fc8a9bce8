#include "game/net/CoreData.h"

#include <algorithm>

namespace game {
namespace {

template <typename T>
T Member(const base::Json& json, const char* key, T fallback) {
    if (!json.is_object()) return fallback;
    auto it = json.find(key);
    if (it == json.end()) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        return it->is_string() ? it->template get<std::string>() : fallback;
    } else {
        return it->is_number_integer() ? it->template get<T>() : fallback;
    }
}

std::vector<int> IntList(const base::Json& json, const char* key) {
    std::vector<int> values;
    if (!json.is_object() || !json.contains(key) || !json[key].is_array()) return values;
    for (const auto& v : json[key]) {
        if (v.is_number_integer()) values.push_back(v.get<int>());
    }
    return values;
}

}  // namespace

CoreEntity1 CoreEntity1::FromJson(const base::Json& json) {
    CoreEntity1 e;
    e.last_login_date = Member<std::string>(json, "last_login_date", "");
    e.user_name = Member<std::string>(json, "user_name", "");
    e.nickname = Member<std::string>(json, "nickname", "");
    e.ticket = Member<int>(json, "ticket", 0);
    return e;
}

base::Json CoreEntity1::ToJson() const {
    base::Json json;
    json["last_login_date"] = last_login_date;
    json["user_name"] = user_name;
    json["nickname"] = nickname;
    json["ticket"] = ticket;
    return json;
}

CoreEntity2 CoreEntity2::FromJson(const base::Json& json) {
    CoreEntity2 e;
    if (json.is_object() && json.contains("item_list") && json["item_list"].is_array()) {
        for (const auto& item : json["item_list"]) {
            e.item_list.push_back(
                {Member<std::string>(item, "id", ""), Member<int>(item, "count", 0)});
        }
    }
    e.favorability_beast = Member<int>(json, "favorability_beast", 0);
    e.favorability_human = Member<int>(json, "favorability_human", 0);
    if (json.is_object() && json.contains("progress")) {
        const auto& progress = json["progress"];
        e.progress.scenario_id = Member<int>(progress, "scenario_id", 0);
        for (int byte : IntList(progress, "bytes")) {
            e.progress.bytes.push_back(static_cast<std::uint8_t>(std::clamp(byte, 0, 255)));
        }
    }
    e.still_list = IntList(json, "still_list");
    e.end_list = IntList(json, "end_list");
    return e;
}

base::Json CoreEntity2::ToJson() const {
    base::Json json;
    json["item_list"] = base::Json::array();
    for (const auto& item : item_list) {
        base::Json entry;
        entry["id"] = item.id;
        entry["count"] = item.count;
        json["item_list"].push_back(entry);
    }
    json["favorability_beast"] = favorability_beast;
    json["favorability_human"] = favorability_human;
    json["progress"]["scenario_id"] = progress.scenario_id;
    json["progress"]["bytes"] = progress.bytes;
    json["still_list"] = still_list;
    json["end_list"] = end_list;
    return json;
}

std::string CoreDataConverter::ConvertCoreValueToJSON(const std::string& coreValue) {
    if (coreValue.size() >= 2 && coreValue.front() == '"' && coreValue.back() == '"') {
        auto literal = base::ParseJson(coreValue, "core value");
        if (literal && literal->is_string()) return literal->get<std::string>();
    }
    std::string text;
    text.reserve(coreValue.size());
    for (char c : coreValue) {
        if (c == '"') continue;
        text += c == '\\' ? '"' : c;
    }
    return text;
}

std::string MaskSecretsForLog(const std::string& jsonText) {
    auto json = base::ParseJson(jsonText, "log");
    if (!json || !json->is_object()) return jsonText;
    bool masked = false;
    for (const char* secret : {"accessKey", "access_key", "code"}) {
        auto it = json->find(secret);
        if (it != json->end()) {
            *it = "***";
            masked = true;
        }
    }
    return masked ? base::DumpJson(*json) : jsonText;
}

}  // namespace game
