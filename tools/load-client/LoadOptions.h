#pragma once

#include <string>
#include <vector>

#include "base/Result.h"

namespace load {

// The command line of "tobirune-load".
struct LoadOptions {
    std::string origin;        // https://HOST:PORT (or http:// for an instance behind a proxy)
    std::string caFile;        // trusted CA for https; empty: the system's store
    std::string cataloguePath = "content/server/catalogue.json";  // prices and grants of the sets
    std::vector<int> setIds = {1, 3};                              // product sets bought
    int players = 100;
    int connections = 16;       // worker threads, one kept-alive connection each
    double durationSeconds = 10;
    double settleSeconds = 60;  // how long an unanswered action is retried after the run
    std::string expectPath;     // where the acknowledged state is written ("" = nowhere)
    unsigned seed = 1;
};

// Fails with a sentence naming the bad argument. `help` is set for --help.
base::Result<LoadOptions> ParseLoadOptions(const std::vector<std::string>& args, bool& help);

extern const char* const LoadUsage;

}  // namespace load
