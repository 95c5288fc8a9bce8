#pragma once

#include "engine/core/Clock.h"

namespace engine {

// The machine's clocks with offsets, so that a driver script can send a real-time run away
// for hours or change its wall clock.
class ShiftedSystemClock final : public engine::Clock {
public:
    double realtimeSeconds() const override { return m_system.realtimeSeconds() + m_realtime; }
    base::Ticks wallUtcTicks() const override { return m_system.wallUtcTicks() + m_wall; }
    base::Ticks wallLocalTicks() const override { return m_system.wallLocalTicks() + m_wall; }

    // Time passes: both clocks move.
    void Advance(double seconds);
    // Only the wall clock moves.
    void ShiftWall(double seconds);

private:
    engine::SystemClock m_system;
    double m_realtime = 0.0;
    base::Ticks m_wall = 0;
};

}  // namespace engine
