#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/net/RequestAttempt.h"
#include "game/net/WebTransport.h"

namespace engine {
class WebRequest;
}  // namespace engine

namespace game {

// Sends one HTTP request at a time and hands the finished request to one of three handlers:
// success (an answer with a success status), failure (a transport error or an error status)
// or time-out. The time limit counts frame time down, so a paused or slow game does not time
// out early; 0 or less means no limit. Each handler returns a routine that the request waits
// for before it ends.
class HttpClientMono : public engine::Component {
public:
    using Handler = std::function<engine::Routine(engine::WebRequest& request)>;

    // Where requests travel; set by the web API manager. Requests before that fail at once.
    void SetTransport(WebTransport transport) { m_transport = std::move(transport); }
    const WebTransport& transport() const { return m_transport; }

    float timeout() const { return m_timeout; }
    void SetTimeout(float seconds) { m_timeout = seconds; }
    // False while a request of this endpoint is in flight: the fields' request, or any of the
    // awaited calls.
    bool isDone() const { return m_isDone && m_callsInFlight == 0; }
    void SetOnSuccess(Handler handler) { m_onSuccess = std::move(handler); }
    void SetOnFailed(Handler handler) { m_onFailed = std::move(handler); }
    void SetOnTimeout(Handler handler) { m_onTimeout = std::move(handler); }

    engine::Routine RequestGet(std::string url, RequestHeaders headers = {});
    // The body travels as the one multipart part "post_data", unchanged.
    engine::Routine RequestPost(std::string url, std::string postData, RequestHeaders headers = {});
    // The body travels raw.
    engine::Routine RequestPut(std::string url, std::string postData, RequestHeaders headers = {});

protected:
    // Counts one awaited call in flight for as long as it lives (it may be destroyed mid-way
    // with its caller's routine).
    class CallInFlight {
    public:
        explicit CallInFlight(HttpClientMono& client) : m_client(client) {
            ++m_client.m_callsInFlight;
        }
        ~CallInFlight() { --m_client.m_callsInFlight; }
        CallInFlight(const CallInFlight&) = delete;
        CallInFlight& operator=(const CallInFlight&) = delete;

    private:
        HttpClientMono& m_client;
    };

    engine::Routine Wait(std::unique_ptr<engine::WebRequest> request, RequestHeaders headers);

private:
    WebTransport m_transport;
    float m_timeout = 0.0f;
    bool m_isDone = true;
    int m_callsInFlight = 0;
    Handler m_onSuccess;
    Handler m_onFailed;
    Handler m_onTimeout;
};

}  // namespace game
