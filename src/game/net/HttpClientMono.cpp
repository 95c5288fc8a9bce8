/*
 * Builds a GET, POST or PUT request and passes it to Wait, which makes a single attempt and then
 * awaits the handler that fits the outcome. The request belongs to Wait's routine, so handlers may
 * use the reference only until that routine ends.
 */
#include "game/net/HttpClientMono.h"

#include "engine/net/WebRequest.h"

namespace game {

engine::Routine HttpClientMono::RequestGet(std::string url, RequestHeaders headers) {
    co_await Wait(engine::WebRequest::Get(std::move(url)), std::move(headers));
}

engine::Routine HttpClientMono::RequestPost(std::string url, std::string postData,
                                            RequestHeaders headers) {
    co_await Wait(engine::WebRequest::Post(std::move(url), std::move(postData)),
                  std::move(headers));
}

engine::Routine HttpClientMono::RequestPut(std::string url, std::string postData,
                                           RequestHeaders headers) {
    co_await Wait(engine::WebRequest::Put(std::move(url), std::move(postData)), std::move(headers));
}

engine::Routine HttpClientMono::Wait(std::unique_ptr<engine::WebRequest> request,
                                     RequestHeaders headers) {
    m_isDone = false;
    auto attempt = RequestAttempt::CoSend(*request, headers, m_transport, m_timeout);
    const RequestAttempt::Outcome outcome = co_await std::move(attempt);
    if (outcome == RequestAttempt::Outcome::TimedOut) {
        // After a time-out the client stays busy until the handler's routine ends. For the other
        // outcomes it is marked done first, so the flag no longer holds isDone false while their
        // handler runs.
        if (m_onTimeout) co_await m_onTimeout(*request);
        m_isDone = true;
        co_return;
    }
    m_isDone = true;
    const Handler& handler =
        outcome == RequestAttempt::Outcome::Answered ? m_onSuccess : m_onFailed;
    if (handler) co_await handler(*request);
}

}  // namespace game
