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
    bool isDone() const { return m_isDone; }
    void SetOnSuccess(Handler handler) { m_onSuccess = std::move(handler); }
    void SetOnFailed(Handler handler) { m_onFailed = std::move(handler); }
    void SetOnTimeout(Handler handler) { m_onTimeout = std::move(handler); }

    engine::Routine RequestGet(std::string url, RequestHeaders headers = {});
    // The body travels as the one multipart part "post_data", unchanged.
    engine::Routine RequestPost(std::string url, std::string postData, RequestHeaders headers = {});
    // The body travels raw.
    engine::Routine RequestPut(std::string url, std::string postData, RequestHeaders headers = {});

protected:
    engine::Routine Wait(std::unique_ptr<engine::WebRequest> request, RequestHeaders headers);

private:
    WebTransport m_transport;
    float m_timeout = 0.0f;
    bool m_isDone = true;
    Handler m_onSuccess;
    Handler m_onFailed;
    Handler m_onTimeout;
};

}  // namespace game
