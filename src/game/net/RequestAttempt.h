#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "game/net/WebTransport.h"

namespace engine {
class WebRequest;
}

namespace game {

// Request headers in the order they are set.
using RequestHeaders = std::vector<std::pair<std::string, std::string>>;

// One attempt at one request: set the headers, send it, and count its time limit down frame by
// frame. The time limit counts frame time, so a paused or slow game does not time out early; 0
// or less means no limit. A request that finishes in the frame its time runs out counts as
// finished.
class RequestAttempt {
public:
    enum class Outcome {
        Answered,  // an HTTP answer with a success status
        Failed,    // a transport error, an error status, or the request could not go out
        TimedOut,  // the time limit ran out; the request was aborted
        Num
    };

    // `request` must outlive the routine. On Failed before sending, the reason is logged.
    static engine::Co<Outcome> CoSend(engine::WebRequest& request, const RequestHeaders& headers,
                                      const WebTransport& transport, float timeoutSeconds);
};

}  // namespace game
