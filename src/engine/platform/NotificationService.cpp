/*
 * Turns a UTC fire time into a delay from now for Schedule(), with 0 for a moment that has passed.
 */
#include "engine/platform/NotificationService.h"

namespace engine {

int NotificationService::ScheduleAt(const std::string& title, const std::string& text,
                                    base::Ticks fireTimeUtc) {
    const base::Ticks now = base::UtcNowTicks();
    const std::int64_t delayMs =
        fireTimeUtc > now ? (fireTimeUtc - now) / base::TicksPerMillisecond : 0;
    return Schedule(title, text, delayMs);
}

}  // namespace engine
