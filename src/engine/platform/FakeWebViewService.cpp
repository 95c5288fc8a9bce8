/*
 * Records loads and passes a page's message to the game's callback only when the trust policy
 * admits it.
 */
#include "engine/platform/FakeWebViewService.h"

namespace engine {

void FakeWebViewService::Initialize(MessageCallback onMessage) {
    ++m_initializeCount;
    m_onMessage = std::move(onMessage);
}

base::Status FakeWebViewService::LoadUrl(const std::string& url) {
    // Recorded before the checks: a failed or refused address is listed too, and becomes the
    // sender that the short SendMessage() assumes.
    m_loadedUrls.push_back(url);
    if (m_failLoads)
        return base::Error::Make(base::Error::Code::Unsupported, "Web view: loads fail");
    if (!IsWebViewUrl(url)) {
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 "Web view: refused address " + url);
    }
    return base::Ok();
}

bool FakeWebViewService::SendMessage(const std::string& message) {
    return SendMessage(message, {m_loadedUrls.empty() ? std::string() : m_loadedUrls.back(), true});
}

bool FakeWebViewService::SendMessage(const std::string& message,
                                     const WebPageTrust::MessageSource& source) {
    if (!m_trust.Admit(message, source)) return false;
    // Without a callback an admitted message is dropped, but the result is still true.
    if (m_onMessage) m_onMessage(message);
    return true;
}

}  // namespace engine
