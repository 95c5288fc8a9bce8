/*
 * Reads a number with an optional unit suffix and returns it in seconds, or nothing when the text
 * is malformed.
 */
#include "engine/driver/Duration.h"

#include <charconv>
#include <cmath>
#include <string>

namespace engine {

std::optional<double> ParseDurationSeconds(std::string_view text) {
    struct Unit {
        std::string_view suffix;
        double seconds;
    };
    // "ms" before "m" and "s", so the longest suffix wins.
    static constexpr Unit Units[] = {
        {"ms", 0.001}, {"s", 1.0}, {"m", 60.0}, {"h", 3600.0}, {"d", 86400.0}};
    double scale = 1.0;
    std::string_view number = text;
    for (const Unit& unit : Units) {
        // The text must be longer than the suffix, so a lone "s" is not stripped to nothing; it
        // fails as a number instead.
        if (text.size() > unit.suffix.size() && text.ends_with(unit.suffix)) {
            number = text.substr(0, text.size() - unit.suffix.size());
            scale = unit.seconds;
            break;
        }
    }
    if (number.empty()) return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // "1h30m" fails here: "m" is cut off, then reading "1h30" stops at the h.
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value * scale;
}

}  // namespace engine
