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

bool ParseDurationMs(const std::string& text, std::int64_t& outMs) {
    size_t position = 0;
    int sign = 1;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        sign = text[position] == '-' ? -1 : 1;
        ++position;
    }
    if (position >= text.size()) return false;
    if (text.substr(position) == "0") {
        outMs = 0;
        return true;
    }
    std::int64_t total = 0;
    while (position < text.size()) {
        std::int64_t number = 0;
        size_t digits = 0;
        while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
            number = number * 10 + (text[position] - '0');
            if (++digits > 9) return false;
            ++position;
        }
        if (digits == 0) return false;
        std::int64_t unit = 0;
        if (text.compare(position, 2, "ms") == 0) {
            unit = 1;
            position += 2;
        } else if (position < text.size()) {
            switch (text[position]) {
                case 'd':
                    unit = 86400000;
                    break;
                case 'h':
                    unit = 3600000;
                    break;
                case 'm':
                    unit = 60000;
                    break;
                case 's':
                    unit = 1000;
                    break;
                default:
                    return false;
            }
            ++position;
        } else {
            return false;
        }
        total += number * unit;
    }
    outMs = sign * total;
    return true;
}

}  // namespace server
