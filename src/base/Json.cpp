#include "base/Json.h"

namespace base {

Result<Json> ParseJson(std::string_view text, std::string_view where) {
    Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        return Error::Make(Error::Code::ParseError, std::string(where) + ": malformed JSON");
    }
    return json;
}

std::string DumpJson(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {
const Json* Member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}
}  // namespace

std::optional<std::string> JsonString(const Json& object, std::string_view key) {
    const Json* member = Member(object, key);
    if (!member || !member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

std::optional<long long> JsonInteger(const Json& object, std::string_view key) {
    const Json* member = Member(object, key);
    if (!member || !member->is_number_integer()) return std::nullopt;
    return member->get<long long>();
}

std::optional<double> JsonNumber(const Json& object, std::string_view key) {
    const Json* member = Member(object, key);
    if (!member || !member->is_number()) return std::nullopt;
    return member->get<double>();
}

std::optional<bool> JsonBool(const Json& object, std::string_view key) {
    const Json* member = Member(object, key);
    if (!member || !member->is_boolean()) return std::nullopt;
    return member->get<bool>();
}

}  // namespace base
