/*
 * Fills places in a text: ReplacePlaces scans for braces and asks a callback for a place's text,
 * and Format supplies a callback that splits the place into an index and a spec, checks both and
 * calls Render. An empty optional from the callback is how a bad place gets back to the scanner,
 * which then copies it unchanged.
 */
#include "base/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace base {
namespace {

// "00" → two digits, no decimals; "0.0" → one decimal; "" → as is.
std::string Render(const FormatArgument& argument, std::string_view spec) {
    const size_t dot = spec.find('.');
    const std::string_view integral = spec.substr(0, dot);
    const int minDigits = static_cast<int>(integral.size());
    // -1 marks a spec without a dot.
    const int decimals =
        dot == std::string_view::npos ? -1 : static_cast<int>(spec.size() - dot - 1);
    char buffer[64];
    if (const auto* text = std::get_if<std::string>(&argument)) return *text;
    if (const auto* whole = std::get_if<long long>(&argument)) {
        // The printf width counts the whole text, so the dot and the decimals are added to the
        // digits: 5 with "00.0" gets width 4 and gives "05.0".
        if (decimals > 0) {
            std::snprintf(buffer, sizeof buffer, "%0*.*f", minDigits + decimals + 1, decimals,
                          static_cast<double>(*whole));
        } else {
            // A minus sign takes one column of the width, so a negative number gets an extra one:
            // -5 with "00" gives "-05".
            std::snprintf(buffer, sizeof buffer, "%0*lld", *whole < 0 ? minDigits + 1 : minDigits,
                          *whole);
        }
        return buffer;
    }
    const double number = std::get<double>(argument);
    if (spec.empty()) {
        std::snprintf(buffer, sizeof buffer, "%g", number);
    } else {
        const int places = std::max(decimals, 0);
        std::snprintf(buffer, sizeof buffer, "%0*.*f", minDigits + (places ? places + 1 : 0),
                      places, number);
    }
    return buffer;
}

bool IsValidSpec(std::string_view spec) {
    for (char c : spec) {
        if (c != '0' && c != '.' && c != '#') return false;
    }
    return true;
}

}  // namespace

std::string ReplacePlaces(
    std::string_view text,
    const std::function<std::optional<std::string>(std::string_view)>& replace) {
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Doubled braces are tested before a place can open, so "{{0}}" gives "{0}" and asks for
        // nothing.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        const size_t close = text.find('}', i + 1);
        if (close == std::string_view::npos) {
            out += text.substr(i);
            break;
        }
        const std::string_view place = text.substr(i + 1, close - i - 1);
        if (auto replacement = replace(place)) {
            out += *replacement;
        } else {
            out += text.substr(i, close - i + 1);
        }
        // Continues after the closing brace; the inserted text is not scanned again, so braces in
        // an argument stay as they are.
        i = close;
    }
    return out;
}

std::string Format(std::string_view format, const std::vector<FormatArgument>& arguments) {
    return ReplacePlaces(format, [&](std::string_view place) -> std::optional<std::string> {
        const size_t colon = place.find(':');
        const std::string_view indexText = place.substr(0, colon);
        const std::string_view spec =
            colon == std::string_view::npos ? std::string_view{} : place.substr(colon + 1);
        size_t index = 0;
        const auto [end, error] =
            std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The whole index text must be digits: "x", "-1" and "0 " fail here, as does an index past
        // the last argument.
        if (error != std::errc{} || end != indexText.data() + indexText.size() ||
            index >= arguments.size() || !IsValidSpec(spec)) {
            return std::nullopt;
        }
        return Render(arguments[index], spec);
    });
}

}  // namespace base
