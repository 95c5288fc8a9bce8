#pragma once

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

// Typed reads of values and members: base/JsonReader.h.

}  // namespace base
