#pragma once

#include <cstdint>
#include <memory>

#include "base/DateTime.h"

namespace engine {

// The device's clocks as the game sees them: a monotonic real-time clock (seconds since the
// run began, never set by the player, counting while the game sleeps) and the wall clock
// (which a player can change). The game reads them only through this interface so that tests
// move each one on its own.
class Clock {
public:
    virtual ~Clock() = default;

    virtual double realtimeSeconds() const = 0;
    virtual base::Ticks wallUtcTicks() const = 0;
    virtual base::Ticks wallLocalTicks() const = 0;
};

// The machine's clocks.
class SystemClock final : public Clock {
public:
    SystemClock();
    double realtimeSeconds() const override;
    base::Ticks wallUtcTicks() const override;
    base::Ticks wallLocalTicks() const override;

private:
    double m_start;
};

// Clocks that move only when told: `Advance` moves both the real-time and the wall clock (time
// passes), `ShiftWall` moves only the wall clock (the player changed the device's time).
class VirtualClock final : public Clock {
public:
    // Starts at the machine's current wall time with a zero local offset unless given.
    explicit VirtualClock(base::Ticks startUtc = base::UtcNowTicks(),
                          std::int64_t localOffsetMs = 0);

    double realtimeSeconds() const override { return m_realtimeSeconds; }
    base::Ticks wallUtcTicks() const override { return m_wallUtc; }
    base::Ticks wallLocalTicks() const override {
        return m_wallUtc + m_localOffsetMs * base::TicksPerMillisecond;
    }

    void Advance(double seconds);
    void ShiftWall(double seconds);

private:
    double m_realtimeSeconds = 0.0;
    base::Ticks m_wallUtc;
    std::int64_t m_localOffsetMs;
};

}  // namespace engine
