#pragma once

#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace game {

class BaseAPI;

// The one outcome of a server call made by the story: its success handler sets `success`, a
// refusal or an unreadable answer sets `error` (0 for the latter).
struct StoryCallOutcome {
    bool done = false;
    bool success = false;
    int error = 0;
    std::string message;

    void Succeed() {
        done = true;
        success = true;
    }
};

// Sends the endpoint's request as its fields stand and waits until the outcome is known: the
// caller's success handler calls outcome->Succeed(); a refusal is recorded here. A transport
// failure waits while the retry dialog is up and ends with the resent request's outcome.
engine::Routine CoAwaitStoryCall(BaseAPI& api, std::shared_ptr<StoryCallOutcome> outcome);

}  // namespace game
