#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Result.h"

namespace game {

// The start date of the current wait as the server keeps it: one core record whose second key
// is "IntervalTimePostTick" and whose value is {"lastPostDateTicks": ticks}.
struct IntervalTimePostTick {
    static constexpr const char* Key = "IntervalTimePostTick";

    // Ticks; -1 = none known.
    std::int64_t lastPostDateTicks = -1;

    engine::Json ToJson() const;
    // Fails (Error::Code::BadData) when the member is missing or not a whole number.
    static engine::Result<IntervalTimePostTick> FromJson(const engine::Json& json);
    // The value of a core record as the server sends it (see CoreDataConverter).
    static engine::Result<IntervalTimePostTick> FromCoreValue(const std::string& coreValue);
};

}  // namespace game
