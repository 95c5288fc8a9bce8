#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"
#include "base/Result.h"
#include "server/api/Catalogue.h"
#include "server/http/HttpMessage.h"
#include "server/http/Metrics.h"
#include "server/store/Store.h"
#include "wire/ErrorCode.h"

namespace server {

// Settings of one running server that the endpoints read.
struct ApiConfig {
    std::string accessPoint;  // origin answered by "/access_point"
    std::string latestAppVersion = "1.0.0";
    std::string contentDir;  // empty: no content served
    bool allowFreeCoins = false;
    // Behind a proxy: the header naming the client's address (its last entry is taken, the one
    // the proxy added). Empty: the address of the connection.
    std::string clientAddressHeader;
};

// What an endpoint answers: a result code, a message and the members beside the envelope.
struct Reply {
    wire::ErrorCode code = wire::ErrorCode::Success;
    std::string message;
    base::Json members = base::Json::object();

    static Reply Ok(base::Json members = base::Json::object()) {
        return Reply{wire::ErrorCode::Success, "", std::move(members)};
    }
    static Reply Refuse(wire::ErrorCode code, std::string message) {
        return Reply{code, std::move(message), base::Json::object()};
    }
};

// One request on its way through an endpoint.
struct Call {
    const HttpRequest& request;
    std::vector<std::string> segments;  // path split at "/", without empty parts
    Store& store;
    const Catalogue& catalogue;
    const ApiConfig& config;
    Metrics& metrics;
    std::int64_t nowUtcMs = 0;  // the server clock, offset included
    std::string userId;         // set for authenticated endpoints
    std::string accessKey;      // the key the request carried (authenticated endpoints)
    std::string clientAddress;  // for rate limits and the access log

    // The JSON object in the part "post_data"; ValidationError when missing or malformed.
    std::optional<Reply> ReadPostObject(base::Json& out) const;
    // The raw body of a PUT; empty is taken as {}.
    std::optional<Reply> ReadPutObject(base::Json& out) const;
    // A path segment as a 32-bit number; ValidationError when it is not one.
    std::optional<Reply> ReadPathNumber(size_t index, std::int32_t& out) const;
    // Logs a database failure (never with request secrets) and answers Unknown.
    Reply StoreFailure(const base::Error& error) const;
};

// Parses a whole decimal number with an optional minus sign into 32 bits.
std::optional<std::int32_t> ParseInt32(std::string_view text);

}  // namespace server
