#pragma once

#include "engine/core/Routine.h"

namespace game {

// The hub's character pictures and backgrounds come out of the out-game content bundles: they
// can be loaded once the system scene is there and the bundle map is known.
class HubContent {
public:
    static bool isReady();
    // Reads the bundle manifests and map when no one has yet (the hub was started without the
    // boot before it); a failure is logged and leaves the pictures out.
    static engine::Routine CoPrepare();
};

}  // namespace game
