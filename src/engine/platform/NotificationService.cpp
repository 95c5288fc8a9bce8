#include "engine/platform/NotificationService.h"

namespace engine {

int NotificationService::ScheduleAt(const std::string& title, const std::string& text,
                                    Ticks fireTimeUtc) {
    const Ticks now = UtcNowTicks();
    const std::int64_t delayMs = fireTimeUtc > now ? (fireTimeUtc - now) / TicksPerMillisecond : 0;
    return Schedule(title, text, delayMs);
}

}  // namespace engine
