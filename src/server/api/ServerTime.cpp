#include "server/api/ServerTime.h"

#include <chrono>
#include <ctime>

namespace server {

std::int64_t UtcNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string FormatServerTime(std::int64_t utcMs) {
    std::int64_t seconds = utcMs / 1000;
    if (utcMs < 0 && utcMs % 1000 != 0) --seconds;
    // localtime_r takes the C library's time-zone lock; every thread keeps the text of the
    // last second it formatted, which is what nearly every request asks for.
    thread_local std::int64_t cachedSeconds = -1;
    thread_local std::string cachedText;
    if (seconds == cachedSeconds && !cachedText.empty()) return cachedText;
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    cachedSeconds = seconds;
    cachedText = text;
    return cachedText;
}

}  // namespace server
