#pragma once

#include "server/api/Call.h"
#include "server/api/Catalogue.h"
#include "server/api/SettingsCache.h"
#include "server/http/AccessLog.h"
#include "server/http/HttpMessage.h"
#include "server/http/Metrics.h"
#include "server/store/Store.h"

namespace server {

// Routes every request to its endpoint and wraps the answer in the envelope. Every answer of an
// endpoint is HTTP 200, refusals included: the client treats an HTTP error as a transport
// failure and retries. Before an endpoint runs: the maintenance flag (shared by every instance,
// read through a SettingsCache)
// and, for the player's own data, the identity headers are checked. The access log names
// address, method, path, result and time, never a key or a code.
class Api {
public:
    // Borrows store, metrics and access log; they must outlive the Api.
    Api(Store& store, Catalogue catalogue, ApiConfig config, Metrics& metrics,
        AccessLog& accessLog);

    // Safe from many threads at once.
    HttpResponse Handle(const HttpRequest& request);
    // A request the HTTP layer could not parse (e.g. a broken multipart body): ValidationError.
    HttpResponse HandleMalformed(const HttpRequest& request);

private:
    std::string ClientAddress(const HttpRequest& request) const;

    Store& m_store;
    Catalogue m_catalogue;
    ApiConfig m_config;
    Metrics& m_metrics;
    AccessLog& m_accessLog;
    SettingsCache m_settings;
};

}  // namespace server
