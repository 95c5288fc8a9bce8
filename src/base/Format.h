#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace base {

// Scans text for places written "{name}" and replaces each with what `replace` returns for its
// name; "{{" and "}}" are single braces. A place `replace` has no text for, and an unclosed
// one, is kept as written, so a content mistake shows instead of crashing.
std::string ReplacePlaces(
    std::string_view text,
    const std::function<std::optional<std::string>(std::string_view)>& replace);

using FormatArgument = std::variant<long long, double, std::string>;

// Composite formatting as the text tables write it: "{0}" places an argument, "{0:00}" pads a
// whole number to two digits, "{0:0.0}" gives one decimal. A place whose argument is missing,
// or a malformed place, is kept as written.
std::string Format(std::string_view format, const std::vector<FormatArgument>& arguments);

}  // namespace base
