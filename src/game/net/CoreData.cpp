/*
 * Converts the server's two core records between JSON and plain structs. A core value's text is
 * first restored by ConvertCoreValueToJSON, then parsed and handed to FromJson, where a bad member
 * costs only that member and not the record. ToJson writes the same member names back, so a record
 * survives a round trip. MaskSecretsForLog works on text alone.
 */
#include "game/net/CoreData.h"

#include <algorithm>

#include "base/JsonReader.h"

namespace game {
namespace {

// The server's core records are read leniently: a member that is missing, of another type or out
// of range reads as the fallback, and list items that are not 32-bit integers are skipped.
template <typename T>
T Member(const base::Json& json, const char* key, T fallback) {
    return base::JsonReader::Find<T>(json, key).value_or(std::move(fallback));
}

// Skipped items close the gap: [1,"x",3] becomes {1,3}, so an index here need not be the server's
// position.
std::vector<int> IntList(const base::Json& json, const char* key) {
    std::vector<int> values;
    const base::Json* list = base::JsonReader::Member(json, key);
    if (!list || !list->is_array()) return values;
    for (const auto& item : *list) {
        if (auto value = base::JsonReader::As<int>(item)) values.push_back(*value);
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
    if (const base::Json* items = base::JsonReader::Member(json, "item_list");
        items && items->is_array()) {
        // An item with a bad member still gets its entry: a count of 9999999999 does not fit an
        // int and reads as 0, while the id is kept.
        for (const auto& item : *items) {
            e.item_list.push_back(
                {Member<std::string>(item, "id", ""), Member<int>(item, "count", 0)});
        }
    }
    e.favorability_beast = Member<int>(json, "favorability_beast", 0);
    e.favorability_human = Member<int>(json, "favorability_human", 0);
    if (const base::Json* progress = base::JsonReader::Member(json, "progress")) {
        e.progress.scenario_id = Member<int>(*progress, "scenario_id", 0);
        // Clamping keeps an out-of-range byte near its value: 300 becomes 255 and -4 becomes 0,
        // where a plain cast would give 44 and 252.
        for (int byte : IntList(*progress, "bytes")) {
            e.progress.bytes.push_back(static_cast<std::uint8_t>(std::clamp(byte, 0, 255)));
        }
    }
    e.still_list = IntList(json, "still_list");
    e.end_list = IntList(json, "end_list");
    return e;
}

base::Json CoreEntity2::ToJson() const {
    base::Json json;
    // Set before the loop so that an empty list is written as [] and not left out.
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
    // The size check keeps a lone quote, which is both first and last character, out of this
    // branch. A literal that fails to parse falls through to the loop below.
    if (coreValue.size() >= 2 && coreValue.front() == '"' && coreValue.back() == '"') {
        auto literal = base::ParseJson(coreValue, "core value");
        if (literal && literal->is_string()) return literal->get<std::string>();
    }
    std::string text;
    text.reserve(coreValue.size());
    // In {\"a\":1} each backslash becomes a quote and the quote after it is dropped, which leaves
    // {"a":1}.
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
    // Text with nothing to mask goes back unchanged, while masked text is written anew from the
    // parsed value.
    return masked ? base::DumpJson(*json) : jsonText;
}

}  // namespace game
