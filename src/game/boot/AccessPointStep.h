#pragma once

#include <functional>

#include "game/net/BaseAPI.h"

namespace game {

// Asks the default origin which origin the game talks to from now on (the boot chain's first
// step, and the first step of a transfer): shows the busy indicator, and on success logs the
// origin, makes it the base of every request and of the content bundles, hides the indicator
// and runs `onReady`. An error answer (also an origin that is not https) goes to `onFailed`.
void RequestAccessPoint(std::function<void()> onReady, BaseAPI::FailedCallback onFailed);

}  // namespace game
