#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

#include "base/Result.h"
#include "server/store/Store.h"

namespace server {

// The shared settings (maintenance flag, clock offset) as last read from the database, read
// again once they are older than `maxAge`. Reading them for every request would cost a database
// round trip each time; the admin commands wait out `maxAge` after a change, so that when they
// return every instance already follows it.
class SettingsCache {
public:
    static constexpr std::chrono::milliseconds DefaultMaxAge{100};

    SettingsCache(Store& store, std::chrono::milliseconds maxAge = DefaultMaxAge);

    // Safe from many threads. Fails when the settings were never read successfully, and for the
    // one caller whose refresh failed (it already waited out the database once; its request had
    // better fail than wait again). The others keep the last good value; the failure is logged.
    base::Result<ServerSettings> Get();

private:
    Store& m_store;
    std::chrono::milliseconds m_maxAge;
    std::mutex m_refreshMutex;  // one refresher at a time; readers never wait on it
    std::atomic<bool> m_valid{false};
    std::atomic<bool> m_maintenance{false};
    std::atomic<std::int64_t> m_clockOffsetMs{0};
    std::atomic<std::int64_t> m_readAtNs{0};
};

}  // namespace server
