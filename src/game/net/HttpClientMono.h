#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class WebRequest;
class WebRequestPump;
}  // namespace engine

namespace game {

// Request headers in the order they are set.
using RequestHeaders = std::vector<std::pair<std::string, std::string>>;

// Sends one HTTP request at a time and hands the finished request to one of three handlers:
// success (an answer with a success status), failure (a transport error or an error status)
// or time-out. The time limit counts frame time down, so a paused or slow game does not time
// out early; 0 or less means no limit. Each handler returns a routine that the request waits
// for before it ends.
class HttpClientMono : public engine::Component {
public:
    using Handler = std::function<engine::Routine(engine::WebRequest& request)>;

    // The pump every request is sent through and the CA file that TLS trusts (empty: the
    // system's store). Set once by the web API manager; requests before that fail at once.
    static void SetTransport(engine::WebRequestPump* pump, std::string caFile);
    // What SetTransport set (null and empty before), for other requests that share it.
    static engine::WebRequestPump* transportPump();
    static const std::string& transportCaFile();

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
    float m_timeout = 0.0f;
    bool m_isDone = true;
    Handler m_onSuccess;
    Handler m_onFailed;
    Handler m_onTimeout;
};

}  // namespace game
