#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/net/ApiResult.h"
#include "game/net/BaseAPI.h"

namespace game {

// An endpoint whose answer is read as `ResponseT`. It reads an answer in three steps: parse it
// (no side effect), apply what it changes in shared state (the identity in Database, the
// access point), and log its success line. Two ways to call it share those steps:
//   - the awaited call, `co_await endpoint->Call(…)`: its own request and result; and
//   - the fields-and-callbacks layer (Request()/OnClick() with onPostSuccess/onPostFailed).
template <typename ResponseT>
class Endpoint : public BaseAPI {
public:
    using Response = ResponseT;
    using Result = ApiResult<Response>;

    std::function<void(const Response&)> onPostSuccess;

protected:
    // The endpoint's part of the answer; nothing when it is missing or malformed.
    virtual std::optional<Response> ParseResponse(const base::Json& body) const = 0;
    // What the answer changes beyond the caller, before the caller hears of it.
    virtual void ApplyResponse(const Response& /*response*/) {}
    virtual void LogResponse(const Response& /*response*/) const { LogSuccess(); }

    bool OnResponse(const base::Json& body) override {
        std::optional<Response> response = ParseResponse(body);
        if (!response) return false;
        ApplyResponse(*response);
        if (onPostSuccess) onPostSuccess(*response);
        LogResponse(*response);
        return true;
    }

    // Sends `spec` as a call of its own and yields its one result.
    engine::Co<Result> CoCall(RequestSpec spec) {
        auto exchange = CoExchange(std::move(spec));
        Envelope envelope = co_await std::move(exchange);
        Result result;
        result.outcome = envelope.outcome;
        result.result = envelope.result;
        result.message = std::move(envelope.message);
        if (envelope.outcome != CallOutcome::Answered) co_return result;
        std::optional<Response> response = ParseResponse(envelope.body);
        if (!response) {
            base::Log::Error(gameObject().name() + " answer: malformed body");
            result.outcome = CallOutcome::Malformed;
            co_return result;
        }
        ApplyResponse(*response);
        LogResponse(*response);
        result.response = std::move(*response);
        co_return result;
    }
};

}  // namespace game
