#pragma once

#include <string>

#include "engine/platform/WebViewService.h"

namespace engine {

// The desktop has no embedded web view: a page opens in the user's browser through
// xdg-open (started without a shell). Margins, visibility and scripts have no effect, and
// pages cannot send messages back.
class DesktopWebViewService : public WebViewService {
public:
    // `opener` is the program handed the address (a test names its own); an empty one only
    // logs the address (a headless run shows no pages).
    explicit DesktopWebViewService(std::string opener = "xdg-open");

    void Initialize(MessageCallback onMessage) override;
    void SetTrustPolicy(const WebPageTrust::Policy&) override {}
    void SetMargins(const Margins&) override {}
    void SetVisible(bool) override {}
    bool isVisible() const override { return false; }
    base::Status LoadUrl(const std::string& url) override;
    void EvaluateJavaScript(const std::string&) override {}

private:
    std::string m_opener;
    MessageCallback m_onMessage;
};

}  // namespace engine
