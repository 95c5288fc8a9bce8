/*
 * Reads a duration as an optional sign and a run of number-and-unit pairs, summed in seconds; the
 * millisecond form scales and rounds that sum. Text is consumed from the front, and whatever does
 * not fit ends the parse with nothing.
 */
#include "base/Duration.h"

#include <charconv>
#include <cmath>

namespace base {

namespace {

struct Unit {
    std::string_view suffix;
    double seconds;
};
// "ms" before "m", so the longer suffix wins.
constexpr Unit Units[] = {{"ms", 0.001}, {"s", 1.0}, {"m", 60.0}, {"h", 3600.0}, {"d", 86400.0}};
constexpr double MostSeconds = 3.2e13;  // about a million years; far inside a double's exact range

// Leaving out letters and signs keeps "inf", "nan" and exponents away from from_chars.
bool IsNumberCharacter(char c) { return (c >= '0' && c <= '9') || c == '.'; }

}  // namespace

std::optional<double> ParseDurationSeconds(std::string_view text) {
    double sign = 1.0;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        sign = text.front() == '-' ? -1.0 : 1.0;
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    double total = 0.0;
    bool first = true;
    while (!text.empty()) {
        size_t length = 0;
        while (length < text.size() && IsNumberCharacter(text[length])) ++length;
        if (length == 0) return std::nullopt;
        double number = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + length, number);
        // from_chars stops at a second dot, so "1..5" leaves end short of the run and is refused.
        if (error != std::errc() || end != text.data() + length) return std::nullopt;
        text.remove_prefix(length);
        const Unit* unit = nullptr;
        for (const Unit& candidate : Units) {
            if (text.starts_with(candidate.suffix)) {
                unit = &candidate;
                break;
            }
        }
        if (!unit) {
            // Only a duration that is one bare number reads as seconds.
            if (!first || !text.empty()) return std::nullopt;
            total = number;
            break;
        }
        text.remove_prefix(unit->suffix.size());
        total += number * unit->seconds;
        first = false;
    }
    // The sign is not applied yet, so one upper bound serves both directions. It also keeps the
    // millisecond count, at most 3.2e16, well inside 64 bits for llround.
    if (!std::isfinite(total) || total > MostSeconds) return std::nullopt;
    return sign * total;
}

std::optional<std::int64_t> ParseDurationMilliseconds(std::string_view text) {
    const auto seconds = ParseDurationSeconds(text);
    if (!seconds) return std::nullopt;
    return static_cast<std::int64_t>(std::llround(*seconds * 1000.0));
}

}  // namespace base
