#pragma once

#include "base/DateTime.h"

namespace game {

// A clock anchored to the game server's time: the last date the server told, moved on by the
// real-time clock since it came. Holds nothing until the first answer. After a failed ask the
// next automatic one waits 1 s, doubling with each failure up to 60 s, so a server that cannot
// answer is not asked every frame. Seconds are the real-time clock's.
class ServerClock {
public:
    // Seconds of real time between two automatic refreshes.
    static constexpr double RefreshIntervalSeconds = 3600.0;
    static constexpr double RetryFirstSeconds = 1.0;
    static constexpr double RetryMaxSeconds = 60.0;

    // The server's date now, or nothing while no server time is held.
    bool hasDate() const { return m_anchoredAt >= 0; }
    base::Ticks Now(double realtimeNow) const;
    // The date the server told last (MinimumDate before the first answer).
    base::Ticks lastDate() const { return m_date; }

    // True when an automatic refresh is due: never asked, or the interval has passed, and no
    // failure's back-off is running.
    bool isRefreshDue(double realtimeNow) const;

    void OnAnswer(base::Ticks date, double realtimeNow);
    // Lets go of the held date (after a pause): the next refresh is due at once, and until it
    // answers there is no server time.
    void Forget() { m_anchoredAt = -1.0; }
    void OnFailure(double realtimeNow);

private:
    base::Ticks m_date = 0;
    // Real-time seconds when m_date arrived; negative = no usable server time.
    double m_anchoredAt = -1.0;
    double m_retryAt = 0.0;
    double m_retryDelay = RetryFirstSeconds;
};

}  // namespace game
