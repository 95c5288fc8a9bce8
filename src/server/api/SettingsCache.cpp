#include "server/api/SettingsCache.h"

#include "base/Log.h"

namespace server {

namespace {
std::int64_t SteadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

SettingsCache::SettingsCache(Store& store, std::chrono::milliseconds maxAge)
    : m_store(store), m_maxAge(maxAge) {}

base::Result<ServerSettings> SettingsCache::Get() {
    const auto maxAgeNs = std::chrono::duration_cast<std::chrono::nanoseconds>(m_maxAge).count();
    const bool fresh = m_valid && SteadyNowNs() - m_readAtNs.load() < maxAgeNs;
    if (!fresh) {
        // The first reader refreshes; the others go on with the previous value, unless there is
        // none yet, in which case they wait for it.
        std::unique_lock lock(m_refreshMutex, std::defer_lock);
        if (m_valid ? lock.try_lock() : (lock.lock(), true)) {
            if (!m_valid || SteadyNowNs() - m_readAtNs.load() >= maxAgeNs) {
                auto settings = m_store.ReadSettings();
                if (settings) {
                    m_maintenance = settings->maintenance;
                    m_clockOffsetMs = settings->clockOffsetMs;
                    m_readAtNs = SteadyNowNs();
                    m_valid = true;
                } else if (!m_valid) {
                    return settings.error();
                } else {
                    // Others go on with the last good value; this request, which just waited
                    // on the database for them, fails rather than wait on it again for its own
                    // work.
                    base::Log::Warning("cannot read the settings; keeping the last ones: " +
                                       settings.error().message);
                    return settings.error();
                }
            }
        }
    }
    return ServerSettings{m_maintenance.load(), m_clockOffsetMs.load()};
}

}  // namespace server
