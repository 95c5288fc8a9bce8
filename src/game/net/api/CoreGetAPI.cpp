#include "game/net/api/CoreGetAPI.h"

#include <cstdio>

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/net/Database.h"
#include "game/net/ResponseParsing.h"

namespace game {
namespace {

// Everything but the unreserved characters of a URL is percent-encoded.
std::string PercentEncode(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

std::string CoreGetAPI::MakePath() const {
    const std::string userId = Database::instance() ? Database::instance()->userId() : "";
    base::Json search;
    search["key"] = base::Json::array();
    for (const auto& secondKey : secondKeyList) {
        base::Json entity;
        entity["first_key"] = userId;
        entity["second_key"] = secondKey;
        search["key"].push_back(entity);
    }
    return std::string(END_POINT) + "?search=" + PercentEncode(base::DumpJson(search));
}

engine::Routine CoreGetAPI::RequestImpl() { co_await Get(MakePath()); }

bool CoreGetAPI::OnResponse(const base::Json& body) {
    auto cores = ParseList<wire::DbCore>(body, "cores");
    if (!cores) return false;
    Response response;
    response.cores = std::move(*cores);
    if (Database* database = Database::instance()) database->updateCore(response.cores);
    if (onPostSuccess) onPostSuccess(response);
    LogSuccess();
    return true;
}

}  // namespace game
