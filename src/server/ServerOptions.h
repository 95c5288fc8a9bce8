#pragma once

#include <string>
#include <vector>

#include "base/Result.h"

namespace server {

// The command line of "tobirune-server serve".
struct ServeOptions {
    std::string host = "127.0.0.1";
    int port = 50002;
    std::string databaseUrl = "sqlite:var/tobirune.db";
    std::string devTlsDir;
    std::string tlsCert, tlsKey;
    bool insecureHttp = false;
    std::string contentDir;
    std::string cataloguePath;  // empty: content/server/catalogue.json when present
    std::string latestAppVersion = "1.0.0";
    std::string accessPoint;  // empty: the origin the server listens on
    std::string timeZone;     // empty: the machine's zone
    bool allowFreeCoins = false;
    std::string clientAddressHeader;  // e.g. X-Forwarded-For, behind a trusted proxy only
    int threads = 128;
    int databaseConnections = 32;  // per instance
    int databaseTimeoutMs = 5000;  // one statement at most, lock waits included
    std::string accessLog = "-";   // "-": standard error; "off": none; else a file
};

// The command line of "tobirune-server admin".
struct AdminOptions {
    std::string databaseUrl = "sqlite:var/tobirune.db";
    std::vector<std::string> command;  // e.g. {"maintenance", "on"}
    bool free = false;                 // grant-coins --free
};

// Both fail with a sentence naming the bad argument.
base::Result<ServeOptions> ParseServeOptions(const std::vector<std::string>& args);
base::Result<AdminOptions> ParseAdminOptions(const std::vector<std::string>& args);

}  // namespace server
