#pragma once

#include <string>

#include "engine/platform/DesktopWebViewService.h"
#include "engine/platform/ModuleObject.h"
#include "engine/platform/WebViewHostFrame.h"
#include "engine/platform/WebViewService.h"

namespace engine {

// The in-app web view from the GTK device module (WebKitGTK), opened with the first page. Until
// then it keeps what the game set (message callback, trust policy, margins, visibility) and
// hands it to the module's view when that is made. Without the module, or in a build without
// WebKitGTK, pages open in the browser.
class ModuleWebViewService : public WebViewService {
public:
    // The loader must outlive the service. `browser` is the program pages are handed to when
    // they do not belong in the view, or when there is no view.
    ModuleWebViewService(PlatformModuleLoader& loader, WebViewHostFrameSource gameWindow,
                         std::string browser = "xdg-open");

    void Initialize(MessageCallback onMessage) override;
    void SetTrustPolicy(const WebPageTrust::Policy& policy) override;
    void SetMargins(const Margins& margins) override;
    void SetVisible(bool visible) override;
    bool isVisible() const override;
    base::Status LoadUrl(const std::string& url) override;
    void EvaluateJavaScript(const std::string& script) override;
    void Update() override;

private:
    // The module's view, made now if it was not yet, or the browser.
    WebViewService& View();

    ModuleObject<WebViewService> m_view;
    DesktopWebViewService m_browser;
    MessageCallback m_onMessage;
    WebPageTrust::Policy m_policy;
    Margins m_margins;
    bool m_visible = false;
    bool m_inBrowser = false;
};

}  // namespace engine
