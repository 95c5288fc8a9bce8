#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "base/Result.h"
#include "engine/core/RequestPump.h"

namespace engine {

class WebRequest;

// Drives every WebRequest sent to it over one libcurl multi handle, without threads of its
// own: Poll() moves bytes that are ready and finishes completed requests, and is called once
// per frame by the main loop. Completion callbacks run inside Poll(), on the caller's thread.
//
// Requests are borrowed: each one removes itself when destroyed. A pump destroyed first
// aborts what is still in flight. Not copyable.
class WebRequestPump final : public RequestPump {
public:
    WebRequestPump();
    ~WebRequestPump() override;
    WebRequestPump(const WebRequestPump&) = delete;
    WebRequestPump& operator=(const WebRequestPump&) = delete;

    // Advances transfers without blocking and runs the callbacks of those that finished.
    // A callback may destroy its request, send new ones, or abort others.
    void Poll() override;
    // Blocks up to `timeoutMs` until a request finishes, moving the bytes of those in flight
    // meanwhile (for tools, tests and virtual-clock frames). Runs no completion callbacks; body
    // receivers run as bytes arrive.
    void Wait(int timeoutMs) override;

    // Requests in flight.
    size_t activeCount() const override { return m_active.size(); }

private:
    friend class WebRequest;

    base::Status Add(WebRequest& request);
    // Moves bytes that are ready and queues the requests that finished, running no callbacks.
    void Transfer();
    void Remove(WebRequest& request);

    void* m_multi;  // CURLM
    std::vector<WebRequest*> m_active;
    std::deque<WebRequest*> m_completed;  // finished, callback not yet run
};

}  // namespace engine
