/*
 * Wraps nlohmann::json so that malformed text comes back as an Error and broken UTF-8 does not
 * make writing throw.
 */
#include "base/Json.h"

namespace base {

Result<Json> ParseJson(std::string_view text, std::string_view where) {
    // With exceptions off, a failed parse returns a discarded value.
    Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        return Error::Make(Error::Code::ParseError, std::string(where) + ": malformed JSON");
    }
    return json;
}

std::string DumpJson(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace base
