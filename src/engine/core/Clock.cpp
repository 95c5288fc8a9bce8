/*
 * Measures real time as the difference between two steady readings and takes wall time from the
 * base library, or, for the virtual clock, only adds up the seconds it is given.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace engine {
namespace {
double MonotonicSeconds() {
    using namespace std::chrono;
    // CLOCK_BOOTTIME would also count suspend; steady_clock is the portable stand-in.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SystemClock::SystemClock() : m_start(MonotonicSeconds()) {}
double SystemClock::realtimeSeconds() const { return MonotonicSeconds() - m_start; }
base::Ticks SystemClock::wallUtcTicks() const { return base::UtcNowTicks(); }
base::Ticks SystemClock::wallLocalTicks() const { return base::LocalNowTicks(); }

VirtualClock::VirtualClock(base::Ticks startUtc, std::int64_t localOffsetMs)
    : m_wallUtc(startUtc), m_localOffsetMs(localOffsetMs) {}

void VirtualClock::Advance(double seconds) {
    m_realtimeSeconds += seconds;
    ShiftWall(seconds);
}

void VirtualClock::ShiftWall(double seconds) {
    // The cast cuts toward zero, so a fraction of a tick is dropped; negative seconds move the
    // wall clock back.
    m_wallUtc += static_cast<base::Ticks>(seconds * base::TicksPerSecond);
}

}  // namespace engine
