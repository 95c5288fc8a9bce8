#pragma once

#include <array>

namespace game {

// The three hours that split the device's day for the my page: the speech line, its voice and
// the background picture all follow the same setting, so they always agree.
struct HubTimeZone {
    // Start hours of the first, second and third part of the day; the third lasts until the
    // first begins again.
    std::array<int, 3> hours{5, 15, 18};

    // 0, 1 or 2: the part of the day that `hour` (0..23) falls in.
    int ZoneAt(int hour) const {
        if (hours[0] <= hour && hour < hours[1]) return 0;
        if (hours[1] <= hour && hour < hours[2]) return 1;
        return 2;
    }
    // The hour of the device's local clock now.
    static int LocalHourNow();
};

}  // namespace game
