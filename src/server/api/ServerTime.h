#pragma once

#include <cstdint>
#include <string>

namespace server {

// Unix milliseconds of the machine's clock, in UTC.
std::int64_t UtcNowMs();
// "yyyy-MM-dd HH:mm:ss" of a UTC instant in the process's time zone (TZ; the machine's zone
// unless --time-zone set it).
std::string FormatServerTime(std::int64_t utcMs);

}  // namespace server
