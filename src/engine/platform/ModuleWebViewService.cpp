/*
 * Sends web pages to a view made by a device module, or to the browser service when there is no
 * such view. LoadUrl() is the one call that makes the view; the setters store their value and pass
 * it on only if the view exists, and View() replays the stored values once, right after making it.
 */
#include "engine/platform/ModuleWebViewService.h"

#include "base/Log.h"

namespace engine {

ModuleWebViewService::ModuleWebViewService(PlatformModuleLoader& loader,
                                           WebViewHostFrameSource gameWindow, std::string browser)
    : m_view(loader, PlatformModuleLoader::Module::Gtk,
             [gameWindow = std::move(gameWindow), browser](const PlatformModuleServices& services) {
                 // This lambda holds a copy of `browser`, taken before m_browser moves from the
                 // parameter. That order follows from m_view being declared before m_browser, so
                 // the two members must not be swapped.
                 return services.makeWebView ? services.makeWebView(gameWindow, browser) : nullptr;
             }),
      m_browser(std::move(browser)) {}

WebViewService& ModuleWebViewService::View() {
    if (WebViewService* view = m_view.made()) return *view;
    WebViewService* view = m_view.Get();
    if (view == nullptr) {
        // The flag limits the warning to the first page and also makes isVisible() ask the browser
        // service from then on.
        if (!m_inBrowser) base::Log::Warning("Web view: no in-app view; pages open in the browser");
        m_inBrowser = true;
        return m_browser;
    }
    // What the game set before the first page.
    view->Initialize(m_onMessage);
    view->SetTrustPolicy(m_policy);
    view->SetMargins(m_margins);
    if (m_visible) view->SetVisible(true);
    return *view;
}

void ModuleWebViewService::Initialize(MessageCallback onMessage) {
    // Copied here and for the browser service; only the last use below may move from the
    // parameter.
    m_onMessage = onMessage;
    m_browser.Initialize(onMessage);
    if (WebViewService* view = m_view.made()) view->Initialize(std::move(onMessage));
}

void ModuleWebViewService::SetTrustPolicy(const WebPageTrust::Policy& policy) {
    m_policy = policy;
    if (WebViewService* view = m_view.made()) view->SetTrustPolicy(policy);
}

void ModuleWebViewService::SetMargins(const Margins& margins) {
    m_margins = margins;
    if (WebViewService* view = m_view.made()) view->SetMargins(margins);
}

void ModuleWebViewService::SetVisible(bool visible) {
    m_visible = visible;
    if (WebViewService* view = m_view.made()) view->SetVisible(visible);
}

bool ModuleWebViewService::isVisible() const {
    if (const WebViewService* view = m_view.made()) return view->isVisible();
    // Before the first page the answer is simply the value last set.
    return m_inBrowser ? m_browser.isVisible() : m_visible;
}

base::Status ModuleWebViewService::LoadUrl(const std::string& url) { return View().LoadUrl(url); }

void ModuleWebViewService::EvaluateJavaScript(const std::string& script) {
    // Before the first page there is nothing to run it in; a load drops pending scripts anyway.
    if (WebViewService* view = m_view.made()) view->EvaluateJavaScript(script);
}

void ModuleWebViewService::Update() {
    if (WebViewService* view = m_view.made()) view->Update();
}

}  // namespace engine
