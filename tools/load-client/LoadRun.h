#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "LoadOptions.h"
#include "base/Result.h"

namespace load {

// What one run saw, summed over its workers.
struct LoadTally {
    std::int64_t requests = 0;     // HTTP requests sent, retries included
    std::int64_t transport = 0;    // no answer, an HTTP error or a body that is no envelope
    std::int64_t unknown = 0;      // answered result -1 (the server could not complete it)
    std::int64_t wrongAnswers = 0; // an answer the acknowledged history does not explain
    std::int64_t unresolved = 0;   // actions still unanswered when the settle time ran out
    std::int64_t registrations = 0, corePosts = 0, elementAdds = 0, coinGrants = 0;
    std::int64_t purchases = 0, refusedPurchases = 0;
    std::vector<double> latenciesMs;  // of answered requests
    double seconds = 0;               // from the first request to the last answer

    void Add(const LoadTally& other);
};

// Many players against one origin: each worker thread owns every n-th player and plays them
// one action at a time over its own kept-alive connection. Actions that add or spend carry a
// fresh Idempotency-Key and are resent with it until they are answered, so every change the
// players were told of can be checked exactly against the database afterwards.
class LoadRun {
public:
    // Reads the catalogue's sets; fails when a set of `options.setIds` is not in it.
    static base::Result<LoadRun> Prepare(const LoadOptions& options);

    LoadTally Run();
    // "user ID", "coins ID TOTAL" (paid and free together), "element ID ELEMENT TOTAL" (non-zero
    // ones) and "core ID KEY VALUE" lines of every acknowledged player, sorted; players with an
    // unresolved action are left out and counted in the tally.
    base::Status WriteExpectation(const std::string& path) const;

    struct SetPrice {
        int setId = 0;
        std::int64_t price = 0;
        std::map<std::int32_t, std::int64_t> grants;  // element id -> count
    };
    struct Player {
        std::string userId, accessKey;
        std::int64_t coins = 0;
        std::map<std::int32_t, std::int64_t> elements;
        std::map<std::string, std::string> cores;
        bool uncertain = false;  // an action was never answered
    };

private:
    LoadRun(LoadOptions options, std::vector<SetPrice> sets);

    LoadOptions m_options;
    std::vector<SetPrice> m_sets;
    std::vector<Player> m_players;
};

}  // namespace load
