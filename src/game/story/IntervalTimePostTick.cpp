/*
 * Converts the start date of a wait to JSON and back. A value from the server is first turned into
 * JSON text and parsed, then handed to FromJson, which checks the member.
 */
#include "game/story/IntervalTimePostTick.h"

#include "base/JsonReader.h"
#include "game/net/CoreData.h"

namespace game {

base::Json IntervalTimePostTick::ToJson() const {
    base::Json json = base::Json::object();
    json["lastPostDateTicks"] = lastPostDateTicks;
    return json;
}

base::Result<IntervalTimePostTick> IntervalTimePostTick::FromJson(const base::Json& json) {
    const auto ticks = base::JsonReader::Find<std::int64_t>(json, "lastPostDateTicks");
    if (!ticks) {
        return base::Error::Make(base::Error::Code::BadData,
                                 std::string(Key) + ": lastPostDateTicks is missing");
    }
    // The number is taken as it is, so a stored -1 reads back as "none known" and not as an error.
    return IntervalTimePostTick{*ticks};
}

base::Result<IntervalTimePostTick> IntervalTimePostTick::FromCoreValue(
    const std::string& coreValue) {
    auto json = base::ParseJson(CoreDataConverter::ConvertCoreValueToJSON(coreValue), Key);
    if (!json) return json.error();
    return FromJson(*json);
}

}  // namespace game
