#pragma once

#include <cstdint>
#include <string>

#include "base/Json.h"
#include "base/Result.h"

namespace game {

// The start date of the current wait as the server keeps it: one core record whose second key
// is "IntervalTimePostTick" and whose value is {"lastPostDateTicks": ticks}.
struct IntervalTimePostTick {
    static constexpr const char* Key = "IntervalTimePostTick";

    // Ticks; -1 = none known.
    std::int64_t lastPostDateTicks = -1;

    base::Json ToJson() const;
    // Fails (Error::Code::BadData) when the member is missing or not a whole number.
    static base::Result<IntervalTimePostTick> FromJson(const base::Json& json);
    // The value of a core record as the server sends it (see CoreDataConverter).
    static base::Result<IntervalTimePostTick> FromCoreValue(const std::string& coreValue);
};

}  // namespace game
