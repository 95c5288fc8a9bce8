#pragma once

#include <string>
#include <vector>

#include "engine/platform/WebViewService.h"

namespace engine {

// Records what the game asks of the web view; SendMessage() plays a page calling the game, and
// the trust policy decides, as on the desktop, whether the call gets through.
class FakeWebViewService : public WebViewService {
public:
    void Initialize(MessageCallback onMessage) override;
    void SetTrustPolicy(const WebPageTrust::Policy& policy) override { m_trust.SetPolicy(policy); }
    void SetMargins(const Margins& margins) override { m_margins = margins; }
    void SetVisible(bool visible) override { m_visible = visible; }
    base::Status LoadUrl(const std::string& url) override;
    void EvaluateJavaScript(const std::string& script) override { m_scripts.push_back(script); }

    // Hands `message` to the callback given to Initialize(), as the main frame of the page
    // loaded last would; false when the trust policy refused it.
    bool SendMessage(const std::string& message);
    // The same from a page or frame of the test's choosing.
    bool SendMessage(const std::string& message, const WebPageTrust::MessageSource& source);
    // When set, LoadUrl() fails (as when no browser is present).
    void SetFailLoads(bool fail) { m_failLoads = fail; }

    int initializeCount() const { return m_initializeCount; }
    const std::vector<std::string>& loadedUrls() const { return m_loadedUrls; }
    const std::vector<std::string>& scripts() const { return m_scripts; }
    const Margins& margins() const { return m_margins; }
    bool isVisible() const override { return m_visible; }
    const WebPageTrust& trust() const { return m_trust; }

private:
    MessageCallback m_onMessage;
    WebPageTrust m_trust;
    int m_initializeCount = 0;
    std::vector<std::string> m_loadedUrls;
    std::vector<std::string> m_scripts;
    Margins m_margins;
    bool m_visible = false;
    bool m_failLoads = false;
};

}  // namespace engine
