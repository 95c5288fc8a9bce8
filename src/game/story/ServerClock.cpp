/*
 * Moves the last told date on by the real seconds since it came, and decides when to ask again.
 */
#include "game/story/ServerClock.h"

#include <algorithm>
#include <cmath>

namespace game {

base::Ticks ServerClock::Now(double realtimeNow) const {
    const double seconds = realtimeNow - m_anchoredAt;
    return m_date + static_cast<base::Ticks>(
                        std::llround(seconds * static_cast<double>(base::TicksPerSecond)));
}

bool ServerClock::isRefreshDue(double realtimeNow) const {
    const bool stale = m_anchoredAt <= 0 || realtimeNow - m_anchoredAt >= RefreshIntervalSeconds;
    return stale && realtimeNow >= m_retryAt;
}

void ServerClock::OnAnswer(base::Ticks date, double realtimeNow) {
    m_retryAt = 0.0;
    m_retryDelay = RetryFirstSeconds;
    m_date = date;
    m_anchoredAt = realtimeNow;
}

void ServerClock::OnFailure(double realtimeNow) {
    // The wait is used before it is doubled: 1, 2, 4 up to 32, then 64 is cut to 60.
    m_retryAt = realtimeNow + m_retryDelay;
    m_retryDelay = std::min(m_retryDelay * 2.0, RetryMaxSeconds);
}

}  // namespace game
