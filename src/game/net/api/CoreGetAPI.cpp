/*
 * Asks for selected core records by putting a JSON search into the query string, then hands the
 * records to the Database. BuildRequest takes the keys from the field, Call from its argument, and
 * both build the path the same way.
 */
#include "game/net/api/CoreGetAPI.h"

#include <cstdio>

#include "game/net/Database.h"

namespace game {
namespace {

// Everything but the unreserved characters of a URL is percent-encoded.
std::string PercentEncode(const std::string& text) {
    std::string out;
    // The unsigned type matters: isalnum is undefined for negative values, and bytes above 127
    // must print as two digits, as in "%C3%A9" for é.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminating null.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

std::string CoreGetAPI::MakePath() const { return MakePath(secondKeyList); }

std::string CoreGetAPI::MakePath(const std::vector<std::string>& secondKeyList) {
    const std::string userId = Database::instance() ? Database::instance()->userId() : "";
    base::Json search;
    // Created up front so that an empty key list still gives {"key":[]}.
    search["key"] = base::Json::array();
    for (const auto& secondKey : secondKeyList) {
        base::Json entity;
        entity["first_key"] = userId;
        entity["second_key"] = secondKey;
        search["key"].push_back(entity);
    }
    return std::string(END_POINT) + "?search=" + PercentEncode(base::DumpJson(search));
}

BaseAPI::RequestSpec CoreGetAPI::BuildRequest() const { return GetSpec(MakePath()); }

engine::Co<CoreGetAPI::Result> CoreGetAPI::Call(const std::vector<std::string>& secondKeyList) {
    return CoCall(GetSpec(MakePath(secondKeyList)));
}

std::optional<CoreGetAPI::Response> CoreGetAPI::ParseResponse(const base::Json& body) const {
    return CoreListResponse::Read(body);
}

void CoreGetAPI::ApplyResponse(const Response& response) {
    if (Database* database = Database::instance()) database->updateCore(response.cores);
}

}  // namespace game
