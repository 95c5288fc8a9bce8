#pragma once

#include <string>

namespace game {

// How one web call ended.
enum class CallOutcome {
    Answered,         // the server answered with result 0; `response` holds the parsed answer
    Refused,          // the server answered with a result code; `result` and `message` hold it
    Malformed,        // the answer was not what the endpoint reads (logged); nothing applied
    TransportFailed,  // no answer, and the player chose not to retry (or no one could be asked)
    Num
};

// The one result of an awaited endpoint call: see CallOutcome for which members count.
template <typename Response>
struct ApiResult {
    CallOutcome outcome = CallOutcome::TransportFailed;
    Response response{};
    int result = 0;
    std::string message;

    bool isAnswered() const { return outcome == CallOutcome::Answered; }
};

}  // namespace game
