#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/Result.h"

namespace base {

// Records keep the order their fields were written in, as the save files and wire bodies need.
using Json = nlohmann::ordered_json;

// Parses without throwing. The error names `where` (a file or a request) and the parser's
// reason.
Result<Json> ParseJson(std::string_view text, std::string_view where = "json");

// Compact output (no spaces, no newlines), UTF-8 as is. Invalid UTF-8 in strings is replaced
// rather than thrown on.
std::string DumpJson(const Json& json);

// Typed look-ups that never throw: nothing when the member is missing or of another type.
std::optional<std::string> JsonString(const Json& object, std::string_view key);
std::optional<long long> JsonInteger(const Json& object, std::string_view key);
std::optional<double> JsonNumber(const Json& object, std::string_view key);
std::optional<bool> JsonBool(const Json& object, std::string_view key);

}  // namespace base
