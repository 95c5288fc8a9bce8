#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// Dates are ticks: 100-nanosecond units since 0001-01-01 00:00:00, with no time zone (a tick
// count means whatever clock produced it, local or UTC).
using Ticks = std::int64_t;

inline constexpr Ticks TicksPerMillisecond = 10'000;
inline constexpr Ticks TicksPerSecond = 10'000'000;
inline constexpr Ticks TicksPerDay = 864'000'000'000;
// Ticks at 1970-01-01 00:00:00.
inline constexpr Ticks UnixEpochTicks = 621'355'968'000'000'000;

constexpr Ticks TicksFromUnixMs(std::int64_t unixMs) {
    return UnixEpochTicks + unixMs * TicksPerMillisecond;
}
constexpr std::int64_t UnixMsFromTicks(Ticks ticks) {
    return (ticks - UnixEpochTicks) / TicksPerMillisecond;
}

// A broken-down date and time of day.
struct CivilTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int millisecond = 0;
};

Ticks TicksFromCivil(const CivilTime& civil);
CivilTime CivilFromTicks(Ticks ticks);

// "yyyy-MM-dd HH:mm:ss"; nothing when the text is not exactly that shape or not a real date.
std::optional<Ticks> ParseDateTime(std::string_view text);
std::string FormatDateTime(Ticks ticks);

// The machine's clocks, read now: UTC and the local zone's wall time, as ticks.
Ticks UtcNowTicks();
Ticks LocalNowTicks();

}  // namespace base
