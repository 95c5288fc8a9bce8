#include "engine/net/WebRequestPump.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <mutex>

#include <curl/curl.h>

#include "engine/core/FrameSchedule.h"
#include "engine/net/WebRequest.h"

namespace engine {
namespace {

void InitializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

WebRequestPump::WebRequestPump() {
    InitializeCurlOnce();
    m_multi = curl_multi_init();
    assert(m_multi != nullptr);
}

WebRequestPump::~WebRequestPump() {
    // Requests outlive the pump as aborted ones; their destructors then find no pump.
    for (WebRequest* request : std::vector<WebRequest*>(m_active)) {
        curl_multi_remove_handle(m_multi, request->easyHandle());
        request->Orphan();
    }
    m_active.clear();
    for (WebRequest* request : m_completed) request->Orphan();
    m_completed.clear();
    curl_multi_cleanup(m_multi);
}

base::Status WebRequestPump::Add(WebRequest& request) {
    const CURLMcode code = curl_multi_add_handle(m_multi, request.easyHandle());
    if (code != CURLM_OK) {
        return base::Error::Make(
            base::Error::Code::Network,
            std::string("curl_multi_add_handle: ") + curl_multi_strerror(code));
    }
    m_active.push_back(&request);
    FrameSchedule::RequestFrame();
    return base::Ok();
}

void WebRequestPump::Remove(WebRequest& request) {
    auto active = std::find(m_active.begin(), m_active.end(), &request);
    if (active != m_active.end()) {
        curl_multi_remove_handle(m_multi, request.easyHandle());
        m_active.erase(active);
    }
    m_completed.erase(std::remove(m_completed.begin(), m_completed.end(), &request),
                      m_completed.end());
}

void WebRequestPump::Transfer() {
    int running = 0;
    curl_multi_perform(m_multi, &running);

    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        WebRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(m_multi, message->easy_handle);
        m_active.erase(std::remove(m_active.begin(), m_active.end(), request), m_active.end());
        request->Finish(result);
        m_completed.push_back(request);
    }
}

void WebRequestPump::Poll() {
    Transfer();
    // One at a time from the front: a callback may destroy or abort any other request, which
    // takes it out of this queue.
    while (!m_completed.empty()) {
        WebRequest* request = m_completed.front();
        m_completed.pop_front();
        request->RunCompleted();
    }
    // Answers arrive on later frames: the loop must not sleep while any is on its way.
    if (!m_active.empty()) FrameSchedule::RequestFrame();
}

void WebRequestPump::Wait(int timeoutMs) {
    // Bytes keep moving for the whole wait, not only up to the first that arrive: a frame
    // that gives transfers its time lets a large download come a long way, not one piece.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (m_completed.empty() && !m_active.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        int ready = 0;
        curl_multi_poll(m_multi, nullptr, 0, static_cast<int>(left.count()), &ready);
        Transfer();
    }
}

}  // namespace engine
