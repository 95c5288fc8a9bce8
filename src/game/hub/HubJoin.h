#pragma once

#include <memory>

#include "engine/core/Routine.h"

namespace game {

// What the boot does before the hub, for a hub started on its own (a development run with
// `--scene OutGame`): the player registered, or known again from the saved identity; the access
// point and the server's time fetched; the server's copy of the save data restored; the element
// totals read and applied to the items; the coin balance and the sets on sale read.
class HubJoin {
public:
    struct Outcome {
        bool done = false;
        bool success = false;
    };

    // Ends when every step has answered or one has failed (logged); `outcome` says which.
    static engine::Routine CoJoin(std::shared_ptr<Outcome> outcome);
};

}  // namespace game
