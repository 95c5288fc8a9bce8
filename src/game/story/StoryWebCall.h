#pragma once

#include <functional>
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

// For a request already sent through `api` with handlers that fill `outcome`: waits while its
// answer may still come (the request runs or the retry dialog is up). An end with no outcome
// (an unreadable answer) counts as a failure with error 0.
engine::Routine CoWaitForOutcome(const BaseAPI& api, std::shared_ptr<StoryCallOutcome> outcome);

// A failure handler that records into `outcome`.
std::function<void(int, const std::string&)> RecordFailure(
    std::shared_ptr<StoryCallOutcome> outcome);

}  // namespace game
