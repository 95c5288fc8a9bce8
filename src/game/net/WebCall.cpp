/*
 * Runs one web call as a coroutine loop. Each pass builds an engine request from the same Request,
 * awaits the attempt, and either returns the body or logs the failure and lets the player decide
 * through the retry dialog. The parameters are taken by value, so they live in the coroutine frame
 * across the suspensions.
 */
#include "game/net/WebCall.h"

#include <memory>
#include <optional>

#include "base/Log.h"
#include "game/net/WebAPIManager.h"

namespace game {
namespace {

std::unique_ptr<engine::WebRequest> MakeWebRequest(const WebCall::Request& request) {
    switch (request.method) {
        case engine::WebRequest::Method::Post:
            return engine::WebRequest::Post(request.url, request.body);
        case engine::WebRequest::Method::Put:
            return engine::WebRequest::Put(request.url, request.body);
        case engine::WebRequest::Method::Get:
        case engine::WebRequest::Method::Num:
            break;
    }
    return engine::WebRequest::Get(request.url);
}

enum class RetryChoice { Retry, GiveUp, Num };

}  // namespace

void WebCall::LogFailure(const std::string& logName, const engine::WebRequest& request) {
    base::Log::Warning(logName + " : " +
                       (request.error().empty() ? "HTTP " + std::to_string(request.responseCode())
                                                : request.error()));
}

engine::Co<WebCall::Answer> WebCall::CoRun(Request request, WebTransport transport,
                                           std::string logName) {
    while (true) {
        // Built anew on each pass from a `request` that is only read, so a retry has the same URL
        // and body.
        auto webRequest = MakeWebRequest(request);
        auto attempt =
            RequestAttempt::CoSend(*webRequest, request.headers, transport, request.timeoutSeconds);
        const RequestAttempt::Outcome outcome = co_await std::move(attempt);
        if (outcome == RequestAttempt::Outcome::Answered) {
            // The text is copied because webRequest is destroyed when the coroutine leaves this
            // scope.
            co_return Answer{false, std::string(webRequest->text())};
        }
        LogFailure(logName, *webRequest);
        co_await engine::Seconds(0.1);
        // Looked up after the wait, so a manager that went away meanwhile is not used.
        WebAPIManager* manager = WebAPIManager::exists() ? WebAPIManager::instance() : nullptr;
        // A default Answer has transportFailed set, so this ends the call as failed.
        if (!manager || !manager->networkUI()) co_return Answer{};
        // The dialog may outlive this call (a destroyed caller), so the choice is shared.
        auto choice = std::make_shared<std::optional<RetryChoice>>();
        auto opened = manager->OpenRetryDialog(
            *webRequest, [choice] { *choice = RetryChoice::Retry; },
            [choice] { *choice = RetryChoice::GiveUp; });
        co_await std::move(opened);
        auto chosen = [choice] { return choice->has_value(); };
        co_await engine::Until(chosen);
        // The first star follows the shared pointer, the second reads the optional, which Until
        // has seen filled.
        if (**choice == RetryChoice::GiveUp) co_return Answer{};
    }
}

}  // namespace game
