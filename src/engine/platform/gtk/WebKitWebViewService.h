#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DesktopWebViewService.h"
#include "engine/platform/WebViewHostFrame.h"
#include "engine/platform/WebViewService.h"

namespace engine {

// The desktop's in-app web view: a WebKitGTK view in a borderless window of its own, kept over
// the game's window at the page area's margins. GTK starts with the first page, so a run that
// shows none never touches it.
//
// Safety: the view keeps only trusted pages (WebPageTrust); a link to any other web address
// opens in the desktop browser (one every few seconds at most), other addresses are refused.
// Messages come through a channel that only a script in its own script world of the main frame can
// reach (page scripts call window.Tobirune.call(msg), defined by the game's bridge script, which
// raises an event that script forwards), and are then checked against the trust policy.
// Certificates are always verified: a page whose certificate fails is not shown. File pages cannot
// read other files. Nothing is kept between runs (no cookies, no cache on disk).
//
// Built only where WebKitGTK is (TOBIRUNE_WITH_WEBKIT), into the GTK device module; elsewhere
// the desktop opens pages in the browser (DesktopWebViewService).
class WebKitWebViewService : public WebViewService {
public:
    using HostFrame = WebViewHostFrame;
    using HostFrameSource = WebViewHostFrameSource;

    // `browser` is the program other sites are handed to (a test names its own).
    // `requestFrame` asks the game's frame loop for its next frame (FrameSchedule's when empty).
    explicit WebKitWebViewService(HostFrameSource host, std::string browser = "xdg-open",
                                  std::function<void()> requestFrame = nullptr);
    ~WebKitWebViewService() override;
    WebKitWebViewService(const WebKitWebViewService&) = delete;
    WebKitWebViewService& operator=(const WebKitWebViewService&) = delete;

    void Initialize(MessageCallback onMessage) override;
    void SetTrustPolicy(const WebPageTrust::Policy& policy) override;
    void SetMargins(const Margins& margins) override;
    void SetVisible(bool visible) override;
    bool isVisible() const override { return m_visible; }
    // Starts loading; a web address that is not trusted opens in the browser instead, and so
    // does every page when GTK cannot start (no X display). Fails on an address that is no
    // web view address or no page of the game.
    base::Status LoadUrl(const std::string& url) override;
    // Runs once the page being loaded has finished (at once when none is loading).
    void EvaluateJavaScript(const std::string& script) override;
    // Lets GTK and WebKit work, and keeps the window over the game's.
    void Update() override;

    // Where the window was last placed on the desktop, and whether it is shown.
    struct Placement {
        int x = 0, y = 0, width = 0, height = 0;
        bool shown = false;
    };
    Placement placement() const;
    // True once GTK has started and the view exists.
    bool isStarted() const { return m_gtk != nullptr; }
    // The address the view shows, or is loading; empty before the first.
    std::string currentUrl() const;
    bool isLoading() const;

private:
    struct Gtk;

    bool Start();
    void Place();
    void RunPendingScripts();
    // Signal handlers, called by GTK on the main thread.
    void OnMessage(const std::string& message);
    bool DecideNavigation(const std::string& url, bool newWindow);
    void OnLoadFinished();
    void OnTlsError(const std::string& url);

    HostFrameSource m_host;
    std::function<void()> m_requestFrame;
    DesktopWebViewService m_browser;
    WebPageTrust m_trust;
    MessageCallback m_onMessage;
    Margins m_margins;
    bool m_visible = false;
    bool m_startFailed = false;
    std::vector<std::string> m_pendingScripts;
    static constexpr std::chrono::seconds BrowserOpenInterval{2};
    // Longest the window waits for its page before it shows anyway.
    static constexpr std::chrono::milliseconds MaxBlankWait{1500};
    std::chrono::steady_clock::time_point m_visibleSince{};
    std::chrono::steady_clock::time_point m_lastBrowserOpen{};
    std::unique_ptr<Gtk> m_gtk;
};

}  // namespace engine
