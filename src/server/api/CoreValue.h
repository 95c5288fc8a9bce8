#pragma once

#include <string>
#include <string_view>

namespace server {

// The read-side form of a core value: the stored text as a JSON string literal, wrapped in
// double quotes, each inner double quote and backslash preceded by a backslash. Everything
// else, non-ASCII text included, stays as it is.
std::string EncodeCoreValue(std::string_view stored);

}  // namespace server
