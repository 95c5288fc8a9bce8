/*
 * Accumulates the offsets that the clock's getters add to the machine's time, cutting wall shifts
 * to whole ticks.
 */
#include "engine/driver/ShiftedSystemClock.h"

namespace engine {

void ShiftedSystemClock::Advance(double seconds) {
    m_realtime += seconds;
    ShiftWall(seconds);
}

void ShiftedSystemClock::ShiftWall(double seconds) {
    m_wall += static_cast<base::Ticks>(seconds * base::TicksPerSecond);
}

}  // namespace engine
