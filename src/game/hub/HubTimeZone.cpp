#include "game/hub/HubTimeZone.h"

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Time.h"

namespace game {

int HubTimeZone::LocalHourNow() {
    const engine::Clock* clock = engine::Time::clock();
    const engine::Ticks now = clock ? clock->wallLocalTicks() : engine::LocalNowTicks();
    return engine::CivilFromTicks(now).hour;
}

}  // namespace game
