#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace base {

// A duration as people write it on a command line or in a script: a number with a unit ("ms",
// "s", "m", "h" or "d"), several of them added up ("1h30m"), or a bare number of seconds
// ("2.5"). Numbers may have a fraction ("0.5h"); the whole may have a sign ("+13h", "-90s").
// Nothing for anything else: spaces, an unknown unit, a unit without a number, a bare number
// after a unit ("1h30"), or more than about a million years.
std::optional<double> ParseDurationSeconds(std::string_view text);

// The same in whole milliseconds, rounded to the nearest.
std::optional<std::int64_t> ParseDurationMilliseconds(std::string_view text);

}  // namespace base
