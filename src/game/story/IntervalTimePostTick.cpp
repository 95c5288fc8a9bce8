#include "game/story/IntervalTimePostTick.h"

#include "game/net/CoreData.h"

namespace game {

engine::Json IntervalTimePostTick::ToJson() const {
    engine::Json json = engine::Json::object();
    json["lastPostDateTicks"] = lastPostDateTicks;
    return json;
}

engine::Result<IntervalTimePostTick> IntervalTimePostTick::FromJson(const engine::Json& json) {
    const auto ticks = engine::JsonInteger(json, "lastPostDateTicks");
    if (!ticks) {
        return engine::Error::Make(engine::Error::Code::BadData,
                                   std::string(Key) + ": lastPostDateTicks is missing");
    }
    return IntervalTimePostTick{*ticks};
}

engine::Result<IntervalTimePostTick> IntervalTimePostTick::FromCoreValue(
    const std::string& coreValue) {
    auto json = engine::ParseJson(CoreDataConverter::ConvertCoreValueToJSON(coreValue), Key);
    if (!json) return json.error();
    return FromJson(*json);
}

}  // namespace game
