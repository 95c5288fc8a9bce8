/*
 * Turns the engine's lasting record into a JSON object and back. ToJson writes the version, the
 * settings and the read marks. FromJson checks the object and its version first, then fills a
 * fresh record, where an absent "config" or "read" leaves the defaults.
 */
#include "novel/SystemData.h"

#include "base/JsonReader.h"

#include <algorithm>
#include <vector>

namespace novel {

using base::Error;

base::Json SystemData::ToJson() const {
    base::Json json = base::Json::object();
    json["version"] = CurrentVersion;
    json["config"] = config.ToJson();
    // Sorted, so that the file does not churn between writes.
    std::vector<std::string> keys(readKeys.begin(), readKeys.end());
    std::sort(keys.begin(), keys.end());
    json["read"] = keys;
    return json;
}

base::Result<SystemData> SystemData::FromJson(const base::Json& json) {
    if (!json.is_object()) return Error::Make(Error::Code::BadData, "system data is not an object");
    const auto version = base::JsonReader::Find<std::int64_t>(json, "version");
    // A missing version fails too. With CurrentVersion at 1 only 1 passes: 0 and 2 both give
    // BadData.
    if (!version || *version < 1 || *version > CurrentVersion) {
        return Error::Make(Error::Code::BadData, "system data has an unknown version");
    }
    SystemData data;
    if (const auto config = json.find("config"); config != json.end()) {
        data.config = NovelConfig::FromJson(*config);
    }
    if (const auto read = json.find("read"); read != json.end() && read->is_array()) {
        for (const auto& key : *read) {
            // Entries that are not strings are skipped, so one bad entry does not fail the whole
            // record.
            if (key.is_string()) data.readKeys.insert(key.get<std::string>());
        }
    }
    return data;
}

}  // namespace novel
