/*
 * Turns one HTTP request into one response. Handle answers the health check, metrics and asset
 * files directly; for the rest it looks up a Route, applies the clock offset and maintenance flag
 * from the settings, authenticates if the route asks for it and calls the endpoint, whose Reply is
 * wrapped in an envelope. These paths meet again at the end, where the request is counted, timed
 * and, if enabled, logged. HandleMalformed is a separate entry that does no routing.
 */
#include "server/api/Api.h"

#include <chrono>
#include <cstdio>

#include "base/Log.h"
#include "server/api/AccountApi.h"
#include "server/api/CoinApi.h"
#include "server/api/ContentApi.h"
#include "server/api/CoreApi.h"
#include "server/api/ElementApi.h"
#include "server/api/IdempotentCall.h"
#include "server/api/ProductApi.h"
#include "server/api/ServerTime.h"
#include "server/api/TimeApi.h"
#include "server/auth/Secrets.h"
#include "wire/Envelope.h"

namespace server {

namespace {
enum class Access { Public, Player, Num };

// One row of the routing table. The keyed flag is looked at only for Player routes, after
// authentication, so it has no effect on a Public one.
struct Route {
    const char* method;
    const char* pattern;  // "*" matches one segment
    Access access;
    Reply (*endpoint)(Call&);
    bool keyed = false;  // adds or spends: honours "Idempotency-Key"
};

constexpr Route Routes[] = {
    {"GET", "access_point", Access::Public, AccountApi::GetAccessPoint},
    {"POST", "user", Access::Public, AccountApi::RegisterUser},
    {"GET", "user", Access::Player, AccountApi::GetUser},
    {"GET", "transfer", Access::Player, AccountApi::GetTransfer},
    {"POST", "transfer", Access::Public, AccountApi::PostTransfer},
    {"GET", "time", Access::Public, TimeApi::GetTime},
    {"POST", "core", Access::Player, CoreApi::PostCores},
    {"GET", "core/*", Access::Player, CoreApi::GetAllCores},
    {"GET", "core", Access::Player, CoreApi::SearchCores},
    {"GET", "element", Access::Player, ElementApi::GetElements},
    {"GET", "element/*", Access::Player, ElementApi::GetElement},
    {"POST", "element/*/*", Access::Player, ElementApi::AddElement, true},
    {"POST", "element", Access::Player, ElementApi::AddElementList, true},
    {"GET", "coin", Access::Player, CoinApi::GetCoins},
    {"PUT", "coin/free/*", Access::Player, CoinApi::AddFreeCoins, true},
    {"PUT", "coin/*", Access::Player, CoinApi::UseCoins, true},
    {"GET", "product", Access::Public, ProductApi::GetProducts},
    {"GET", "product/*", Access::Public, ProductApi::GetProduct},
    {"GET", "product_set", Access::Public, ProductApi::GetProductSets},
    {"GET", "product_set/*", Access::Public, ProductApi::GetProductSet},
    {"POST", "product_set/*", Access::Player, ProductApi::BuyProductSet, true},
};

// Empty segments are dropped, so leading, trailing and doubled slashes make no difference:
// "/coin//free/5/" gives coin, free and 5.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> segments;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) segments.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

// Only tells whether the path fits. The values behind "*" are not extracted; endpoints get the
// whole segment list through Call.
bool Matches(const char* pattern, const std::vector<std::string>& segments) {
    const auto parts = Split(pattern);
    if (parts.size() != segments.size()) return false;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] != "*" && parts[i] != segments[i]) return false;
    }
    return true;
}

// Uses the pattern instead of the path, so "/core/1" and "/core/2" are counted under one name. An
// unknown path is left out for the same reason.
std::string EndpointName(const Route* route, const HttpRequest& request) {
    if (!route) return request.method + " (unknown)";
    return std::string(route->method) + " /" + route->pattern;
}

HttpResponse EnvelopeResponse(const Reply& reply, std::int64_t nowUtcMs) {
    wire::Envelope envelope{wire::ToInt(reply.code), reply.message, FormatServerTime(nowUtcMs)};
    base::Json json = envelope.ToJson();
    // Members go in beside the envelope's own fields; one with the same name would replace that
    // field.
    for (const auto& [key, value] : reply.members.items()) json[key] = value;
    HttpResponse response;
    response.body = base::DumpJson(json);
    return response;
}

// Paths and forwarded addresses come from outside: control characters (a decoded %0A, say)
// must not start a forged line in the log.
std::string Printable(const std::string& text) {
    std::string printable = text;
    for (auto& c : printable) {
        // Without the cast, bytes of UTF-8 text would be negative where char is signed, compare
        // below 0x20 and be replaced.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return printable;
}

// Returns a refusal, or nothing when the key matches. The call's identity is filled only in that
// last case, so endpoints behind this check can rely on it.
std::optional<Reply> Authenticate(Call& call) {
    const auto userId = call.request.Header("user-id");
    const auto accessKey = call.request.Header("access-key");
    if (!userId || userId->empty() || userId->size() > 128) {
        return Reply::Refuse(wire::ErrorCode::UserNotFound, "unknown user");
    }
    auto user = call.store.FindUser(*userId);
    if (!user) return call.StoreFailure(user.error());
    if (!user->has_value()) return Reply::Refuse(wire::ErrorCode::UserNotFound, "unknown user");
    // The store holds a hash, so the sent key is hashed before comparing. The test for a missing
    // header must come first, as the next operand dereferences it.
    if (!accessKey ||
        !Secrets::ConstantTimeEquals(Secrets::HashAccessKey(*accessKey), (*user)->accessKeyHash)) {
        return Reply::Refuse(wire::ErrorCode::UserInvalidAccessKey, "wrong access key");
    }
    call.userId = *userId;
    call.accessKey = *accessKey;
    return std::nullopt;
}
}  // namespace

Api::Api(Store& store, Catalogue catalogue, ApiConfig config, Metrics& metrics,
         AccessLog& accessLog)
    : m_store(store),
      m_catalogue(std::move(catalogue)),
      m_config(std::move(config)),
      m_metrics(metrics),
      m_accessLog(accessLog),
      m_settings(store) {}

HttpResponse Api::HandleMalformed(const HttpRequest& request) {
    const auto settings = m_settings.Get();
    // If the settings cannot be read, the unshifted clock is used and a reply still goes out.
    const std::int64_t now = UtcNowMs() + (settings ? settings->clockOffsetMs : 0);
    m_metrics.RecordRequest(request.method + " (malformed)",
                            wire::ToInt(wire::ErrorCode::ValidationError), 0);
    if (m_accessLog.enabled()) {
        m_accessLog.Write("access " + Printable(ClientAddress(request)) + " \"" +
                          Printable(request.method) + " " + Printable(request.path) + "\" " +
                          std::to_string(wire::ToInt(wire::ErrorCode::ValidationError)) +
                          " malformed");
    }
    return EnvelopeResponse(
        Reply::Refuse(wire::ErrorCode::ValidationError, "the request body could not be read"), now);
}

std::string Api::ClientAddress(const HttpRequest& request) const {
    if (m_config.clientAddressHeader.empty()) return request.remoteAddress;
    auto header = request.Header(m_config.clientAddressHeader);
    if (!header || header->empty()) return request.remoteAddress;
    // Proxies append to such a list, so the last entry is the one added nearest to this server:
    // "a, b" gives " b", trimmed below to "b". Without a comma the whole header is taken.
    std::string last =
        header->substr(header->rfind(',') == std::string::npos ? 0 : header->rfind(',') + 1);
    const auto first = last.find_first_not_of(' ');
    const auto end = last.find_last_not_of(' ');
    // A blank or overlong entry falls back to the connection's address. The npos test must come
    // first, or the length would be computed from npos.
    if (first == std::string::npos || end - first + 1 > 64) return request.remoteAddress;
    return last.substr(first, end - first + 1);
}

HttpResponse Api::Handle(const HttpRequest& request) {
    // A steady clock, so that a change of the system time cannot distort the duration.
    const auto started = std::chrono::steady_clock::now();
    const std::string clientAddress = ClientAddress(request);
    const auto segments = Split(request.path);
    std::string endpoint;
    // Holds the HTTP status for the three direct paths and the envelope's code for routed
    // requests.
    int result = 0;
    HttpResponse response;

    // The direct paths do not read the settings, so they are answered during maintenance too. The
    // exact path is needed here: "/healthz/" goes on to the table and is unknown.
    if (request.method == "GET" && request.path == "/healthz") {
        endpoint = "GET /healthz";
        const auto status = m_store.Ping();
        if (!status) m_metrics.RecordDatabaseError();
        // A real HTTP error, unlike an endpoint's refusal, so a probe can judge by the status
        // alone.
        response.status = status ? 200 : 503;
        response.contentType = "text/plain; charset=utf-8";
        response.body = status ? "ok\n" : "database unreachable\n";
        result = response.status;
    } else if (request.method == "GET" && request.path == "/metrics") {
        endpoint = "GET /metrics";
        response.contentType = "text/plain; version=0.0.4";
        const auto groups = m_store.groupCommits();
        response.body = m_metrics.Render() +
                        "# HELP tobirune_group_commits_total SQLite transactions committing "
                        "concurrent writes together.\n"
                        "# TYPE tobirune_group_commits_total counter\n"
                        "tobirune_group_commits_total " + std::to_string(groups.commits) + "\n"
                        "# HELP tobirune_group_commit_writes_total Writes those transactions held.\n"
                        "# TYPE tobirune_group_commit_writes_total counter\n"
                        "tobirune_group_commit_writes_total " + std::to_string(groups.writes) + "\n";
        result = 200;
    } else if (request.method == "GET" && !segments.empty() && segments[0] == "AssetBundle") {
        // One name for all asset files keeps their paths out of the metrics.
        endpoint = "GET /AssetBundle";
        response = ContentApi::Serve(m_config.contentDir, request.path);
        result = response.status;
    } else {
        const Route* route = nullptr;
        for (const auto& candidate : Routes) {
            if (request.method == candidate.method && Matches(candidate.pattern, segments)) {
                route = &candidate;
                break;
            }
        }
        endpoint = EndpointName(route, request);
        Call call{request,   segments,   m_store, m_catalogue, m_config,
                  m_metrics, UtcNowMs(), {},      {},          clientAddress};
        Reply reply;
        auto settings = m_settings.Get();
        if (!settings) {
            reply = call.StoreFailure(settings.error());
        } else {
            // Has to happen before the endpoint runs, so that its time calculations and the
            // envelope's time share the same shifted clock.
            call.nowUtcMs += settings->clockOffsetMs;
            // Checked before route and identity, so during maintenance even an unknown endpoint
            // gets this answer and no user is looked up.
            if (settings->maintenance) {
                reply = Reply::Refuse(wire::ErrorCode::MaintenanceInProgress,
                                      "the server is under maintenance");
            } else if (!route) {
                reply = Reply::Refuse(wire::ErrorCode::ValidationError, "unknown endpoint");
            } else if (route->access == Access::Player) {
                if (auto refusal = Authenticate(call)) {
                    reply = *refusal;
                } else if (route->keyed) {
                    // Comes after Authenticate, so the wrapper already has a proved user id in the
                    // call.
                    reply = IdempotentCall::Run(call, route->endpoint);
                } else {
                    reply = route->endpoint(call);
                }
            } else {
                reply = route->endpoint(call);
            }
        }
        response = EnvelopeResponse(reply, call.nowUtcMs);
        result = wire::ToInt(reply.code);
    }

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    m_metrics.RecordRequest(endpoint, result, seconds);
    if (m_accessLog.enabled()) {
        char timing[32];
        // For example, 0.0123456 seconds is written as "12.35ms".
        std::snprintf(timing, sizeof timing, "%.2fms", seconds * 1000);
        m_accessLog.Write("access " + Printable(clientAddress) + " \"" + request.method + " " +
                          Printable(request.path) + "\" " + std::to_string(result) + " " + timing);
    }
    return response;
}

}  // namespace server
