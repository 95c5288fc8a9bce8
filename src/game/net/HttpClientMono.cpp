#include "game/net/HttpClientMono.h"

#include "base/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestPump.h"

namespace game {
namespace {

engine::WebRequestPump* s_pump = nullptr;
std::string s_caFile;

}  // namespace

void HttpClientMono::SetTransport(engine::WebRequestPump* pump, std::string caFile) {
    s_pump = pump;
    s_caFile = std::move(caFile);
}

engine::WebRequestPump* HttpClientMono::transportPump() { return s_pump; }

const std::string& HttpClientMono::transportCaFile() { return s_caFile; }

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
    for (auto& [name, value] : headers) request->SetRequestHeader(name, value);
    if (!s_caFile.empty()) request->SetCaFile(s_caFile);
    const base::Status sent =
        s_pump ? request->Send(*s_pump)
               : base::Status(base::Error::Make(base::Error::Code::Unsupported, "no transport"));
    if (!sent) {
        // Nothing went out; treat it as a transport failure so the caller's retry path runs.
        base::Log::Error("Request not sent: " + sent.error().message);
    }
    float countdown = m_timeout;
    m_isDone = false;
    while (true) {
        if (!sent || request->isDone()) {
            m_isDone = true;
            const bool failed = !sent || request->outcome() != engine::WebRequest::Outcome::Success;
            const Handler& handler = failed ? m_onFailed : m_onSuccess;
            if (handler) co_await handler(*request);
            co_return;
        }
        if (m_timeout > 0) {
            countdown -= engine::Time::deltaTime();
            if (countdown < 0) {
                base::Log::Warning("Request timed out");
                request->Abort();
                if (m_onTimeout) co_await m_onTimeout(*request);
                m_isDone = true;
                co_return;
            }
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game
