/*
 * Gives the local hour, 0 to 23, from the engine's clock when there is one, else from
 * base::LocalNowTicks.
 */
#include "game/hub/HubTimeZone.h"

#include "engine/core/Clock.h"
#include "base/DateTime.h"
#include "engine/core/Time.h"

namespace game {

int HubTimeZone::LocalHourNow() {
    const engine::Clock* clock = engine::Time::clock();
    const base::Ticks now = clock ? clock->wallLocalTicks() : base::LocalNowTicks();
    return base::CivilFromTicks(now).hour;
}

}  // namespace game
