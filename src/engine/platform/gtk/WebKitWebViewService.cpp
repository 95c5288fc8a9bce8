/*
 * Shows trusted pages in a borderless GTK window laid over the game's window and sends other web
 * pages to the browser. LoadUrl() sorts addresses by trust and starts WebKit when the first page
 * needs it. Update() steps GTK's loop, where the signal handlers connected in Start() get called,
 * and keeps the window in place. A page's message goes from the bridge's document event through a
 * forwarder in a separate script world to OnMessage(), which asks the trust policy. Scripts wait
 * in a queue while a page loads.
 */
#include "engine/platform/gtk/WebKitWebViewService.h"

#ifdef TOBIRUNE_WITH_WEBKIT
#include <webkit2/webkit2.h>
#endif

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Log.h"
#include "engine/core/FrameSchedule.h"
#include "engine/platform/gtk/GtkMainLoop.h"

namespace engine {

#ifdef TOBIRUNE_WITH_WEBKIT

namespace {

// The message channel and the script world only the forwarder below lives in: page scripts
// (in the main world) cannot see the channel at all.
constexpr const char* Channel = "tobirune";
// The forwarder and the message handler must be registered with the same world name, or the
// forwarder would not find the channel.
constexpr const char* BridgeWorld = "tobirune-bridge";
// Forwards the bridge's event of the main frame's own document to the channel; injected into
// the top frame only, so inner frames have no forwarder.
constexpr const char* Forwarder = R"JS(document.addEventListener("tobirune-message", function (e) {
  if (e.target !== document || window.top !== window) return;
  window.webkit.messageHandlers.tobirune.postMessage(String(e.detail));
});)JS";

// Window height at which a page shows at its own size.
constexpr double ReferenceWindowHeight = 720.0;

// Replaces a page whose certificate could not be verified, telling the player so in Japanese and
// asking to try again later. Its styles are inline, so it needs nothing from the network.
constexpr const char* TlsErrorPage =
    R"HTML(<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8">
<style>body{font-family:"Noto Sans CJK JP",sans-serif;background:#fffbf7;color:#3a2450;
display:flex;align-items:center;justify-content:center;height:90vh;margin:0;text-align:center}
p{line-height:1.8}</style></head><body><p>このページの安全を確認できなかったため、表示しません。<br>
時間をおいてもう一度お試しください。</p></body></html>)HTML";

bool IsHttp(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

// The GTK and WebKit objects, made together by Start(). Until then m_gtk is null, which the
// methods below take to mean that there is no view.
struct WebKitWebViewService::Gtk {
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    WebKitUserContentManager* content = nullptr;
    // The placement last asked for. Place() applies positive sizes only, so the initial -1 makes
    // the first one count as a change.
    int x = -1, y = -1, width = -1, height = -1;
    // Whether the window is on the screen. It can stay false for a while after SetVisible(true),
    // while Place() waits for the page.
    bool shown = false;

    ~Gtk() {
        // Destroying the window also destroys the view inside it; the content manager has a
        // separate reference to drop. The loop then runs so that the window really disappears.
        if (window) gtk_widget_destroy(window);
        if (content) g_object_unref(content);
        GtkMainLoop::RunBriefly();
    }
};

namespace {

WebKitWebViewService* Self(gpointer data) { return static_cast<WebKitWebViewService*>(data); }

}  // namespace

// Stores its parts without touching GTK, which starts with the first trusted page. An empty
// requestFrame falls back to FrameSchedule.
WebKitWebViewService::WebKitWebViewService(HostFrameSource host, std::string browser,
                                           std::function<void()> requestFrame)
    : m_host(std::move(host)),
      m_requestFrame(requestFrame ? std::move(requestFrame)
                                  : [] { FrameSchedule::RequestFrame(); }),
      m_browser(std::move(browser)) {}

WebKitWebViewService::~WebKitWebViewService() = default;

// Builds the view and its hidden window once. A failed GTK start is remembered, so later pages go
// to the browser without another attempt or warning.
bool WebKitWebViewService::Start() {
    if (m_gtk) return true;
    if (m_startFailed) return false;
    if (!GtkMainLoop::Start()) {
        m_startFailed = true;
        base::Log::Warning("Web view: GTK cannot start (no X display); pages open in the browser");
        return false;
    }
    auto gtk = std::make_unique<Gtk>();
    // An ephemeral data manager keeps cookies, cache and storage in memory, so nothing of them
    // stays on disk after the run.
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new_ephemeral();
    // A bad certificate ends the load and leads to OnTlsError() instead of showing the page.
    webkit_website_data_manager_set_tls_errors_policy(data, WEBKIT_TLS_ERRORS_POLICY_FAIL);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);

    gtk->content = webkit_user_content_manager_new();
    // Injected at document start, so the listener is in place before the page's own scripts can
    // send anything.
    WebKitUserScript* forwarder = webkit_user_script_new_for_world(
        Forwarder, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, BridgeWorld, nullptr, nullptr);
    webkit_user_content_manager_add_script(gtk->content, forwarder);
    webkit_user_script_unref(forwarder);
    // The part after "::" must equal Channel, and so must the handler name inside Forwarder. The
    // signal is connected before the channel is registered, so no message can arrive unheard.
    g_signal_connect(
        gtk->content, "script-message-received::tobirune",
        G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
            JSCValue* value = webkit_javascript_result_get_js_value(result);
            char* text = jsc_value_to_string(value);
            Self(self)->OnMessage(text ? text : "");
            g_free(text);
        }),
        this);
    webkit_user_content_manager_register_script_message_handler_in_world(gtk->content, Channel,
                                                                         BridgeWorld);

    // The context and the content manager can be set only while the view is constructed, so they
    // are passed as properties here.
    gtk->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                             "user-content-manager", gtk->content, nullptr));
    g_object_unref(context);
    WebKitSettings* settings = webkit_web_view_get_settings(gtk->view);
    // A page opened from a file address gets no access to other files or, with the next setting,
    // to other origins.
    webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_enable_developer_extras(settings, FALSE);

    // Hands navigations and requests for new windows to DecideNavigation(). FALSE leaves the
    // remaining kind, decisions about a response, to WebKit's default; TRUE means that the
    // decision has been made here.
    g_signal_connect(gtk->view, "decide-policy",
                     G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision* decision,
                                    WebKitPolicyDecisionType type, gpointer self) -> gboolean {
                         if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
                             type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
                             return FALSE;
                         }
                         WebKitNavigationAction* action =
                             webkit_navigation_policy_decision_get_navigation_action(
                                 WEBKIT_NAVIGATION_POLICY_DECISION(decision));
                         const char* uri = webkit_uri_request_get_uri(
                             webkit_navigation_action_get_request(action));
                         const bool use = Self(self)->DecideNavigation(
                             uri ? uri : "", type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION);
                         if (use) {
                             webkit_policy_decision_use(decision);
                         } else {
                             webkit_policy_decision_ignore(decision);
                         }
                         return TRUE;
                     }),
                     this);
    g_signal_connect(gtk->view, "load-changed",
                     G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer self) {
                         if (event == WEBKIT_LOAD_FINISHED) Self(self)->OnLoadFinished();
                     }),
                     this);
    // TRUE marks the failure as handled; otherwise WebKit would go on to "load-failed" and its own
    // error page.
    g_signal_connect(gtk->view, "load-failed-with-tls-errors",
                     G_CALLBACK(+[](WebKitWebView*, char* uri, GTlsCertificate*,
                                    GTlsCertificateFlags, gpointer self) -> gboolean {
                         Self(self)->OnTlsError(uri ? uri : "");
                         return TRUE;
                     }),
                     this);
    // Only logs: FALSE lets WebKit show its usual error page.
    g_signal_connect(gtk->view, "load-failed",
                     G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, char* uri, GError* error,
                                    gpointer) -> gboolean {
                         base::Log::Warning("Web view: cannot load " + WebPageTrust::ForLog(uri) +
                                            ": " + (error ? error->message : "unknown error"));
                         return FALSE;
                     }),
                     nullptr);
    // No "Reload" or "Inspect Element" menu over the game's pages.
    g_signal_connect(gtk->view, "context-menu",
                     G_CALLBACK(+[](WebKitWebView*, WebKitContextMenu*, GdkEvent*,
                                    WebKitHitTestResult*, gpointer) -> gboolean { return TRUE; }),
                     nullptr);

    // No frame, no taskbar or pager entry and kept above other windows, so that it looks like a
    // part of the game's window.
    gtk->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(gtk->window), "Tobirune");
    gtk_window_set_decorated(GTK_WINDOW(gtk->window), FALSE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(gtk->window), TRUE);
    gtk_window_set_skip_pager_hint(GTK_WINDOW(gtk->window), TRUE);
    gtk_window_set_keep_above(GTK_WINDOW(gtk->window), TRUE);
    gtk_window_set_type_hint(GTK_WINDOW(gtk->window), GDK_WINDOW_TYPE_HINT_UTILITY);
    // Closing is the game's Close button; the desktop's close does nothing.
    g_signal_connect(gtk->window, "delete-event",
                     G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer) -> gboolean { return TRUE; }),
                     nullptr);
    // The window takes ownership of the view. The view is shown now, but the window itself stays
    // hidden until Place() shows it.
    gtk_container_add(GTK_CONTAINER(gtk->window), GTK_WIDGET(gtk->view));
    gtk_widget_show(GTK_WIDGET(gtk->view));
    // Set last, so that the other methods see either no view or a complete one.
    m_gtk = std::move(gtk);
    return true;
}

void WebKitWebViewService::Initialize(MessageCallback onMessage) {
    m_onMessage = std::move(onMessage);
}

void WebKitWebViewService::SetTrustPolicy(const WebPageTrust::Policy& policy) {
    m_trust.SetPolicy(policy);
}

void WebKitWebViewService::SetMargins(const Margins& margins) {
    m_margins = margins;
    // Otherwise the margins are just kept, and the next Place() uses them.
    if (m_gtk && m_visible) Place();
}

// Before WebKit has started this only records the wish; once there is a view, Update() acts on it.
void WebKitWebViewService::SetVisible(bool visible) {
    m_visible = visible;
    // Starts the time for which Place() may hold back a page that is still loading.
    m_visibleSince = std::chrono::steady_clock::now();
    if (!m_gtk) return;
    if (visible) {
        Place();
    } else if (m_gtk->shown) {
        gtk_widget_hide(m_gtk->window);
        m_gtk->shown = false;
    }
}

// Other schemes are refused. An untrusted web page goes to the browser, while an untrusted file is
// an error. A trusted page opens in the view, or in the browser when GTK cannot start.
base::Status WebKitWebViewService::LoadUrl(const std::string& url) {
    if (!IsWebViewUrl(url)) {
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 "Web view: refused address " + WebPageTrust::ForLog(url));
    }
    if (IsHttp(url) && !m_trust.IsTrusted(url)) return m_browser.LoadUrl(url);
    if (!m_trust.IsTrusted(url)) {
        return base::Error::Make(
            base::Error::Code::InvalidArgument,
            "Web view: " + WebPageTrust::ForLog(url) + " is no page of the game");
    }
    if (!Start()) return m_browser.LoadUrl(url);
    // Scripts left from the page before must not run in the new one. Scripts for the new page,
    // such as the bridge, therefore have to be given after LoadUrl().
    m_pendingScripts.clear();
    webkit_web_view_load_uri(m_gtk->view, url.c_str());
    // Loading advances only when Update() steps GTK, so a first frame has to be asked for.
    m_requestFrame();
    return base::Ok();
}

void WebKitWebViewService::EvaluateJavaScript(const std::string& script) {
    // Goes through the queue even when nothing is loading, which keeps scripts in the order given.
    // Without a view they stay queued.
    m_pendingScripts.push_back(script);
    if (!isLoading()) RunPendingScripts();
}

void WebKitWebViewService::RunPendingScripts() {
    if (!m_gtk) return;
    // The queue is emptied before the loop, so each script is run once and a script added
    // meanwhile cannot disturb the iteration.
    for (const std::string& script : std::exchange(m_pendingScripts, {})) {
        // Without a world name the script runs in the page's main world, where the page can see
        // what it defines. There is no callback, so results and script errors are not reported.
        webkit_web_view_evaluate_javascript(m_gtk->view, script.c_str(),
                                            static_cast<gssize>(script.size()), nullptr, nullptr,
                                            nullptr, nullptr, nullptr);
    }
}

void WebKitWebViewService::Update() {
    if (!m_gtk) return;
    GtkMainLoop::RunBriefly();
    // Repeated each frame, because the game's window may have moved and because a page held back
    // while loading gets shown by a later call.
    if (m_visible) Place();
    // The page draws and answers through GTK's loop, which runs only with the game's frames.
    if (m_visible || isLoading()) m_requestFrame();
}

std::string WebKitWebViewService::currentUrl() const {
    if (!m_gtk) return {};
    const char* uri = webkit_web_view_get_uri(m_gtk->view);
    return uri ? uri : "";
}

WebKitWebViewService::Placement WebKitWebViewService::placement() const {
    if (!m_gtk) return {};
    return {m_gtk->x, m_gtk->y, m_gtk->width, m_gtk->height, m_gtk->shown};
}

bool WebKitWebViewService::isLoading() const {
    return m_gtk && webkit_web_view_is_loading(m_gtk->view);
}

// Turns the margins from drawable pixels into window coordinates and fits the web window to them.
// For a window 1280 wide with 2560 pixels scaleX is 0.5: margins of 200 left and 100 right give x
// = frame.x + 100 and a width of (2560 - 300) * 0.5 = 1130.
void WebKitWebViewService::Place() {
    const std::optional<HostFrame> host = m_host ? m_host() : std::nullopt;
    HostFrame frame = host.value_or(HostFrame{});
    if (!host) {
        // No game window (a test): the margins are desktop pixels from the top left.
        frame.width = frame.pixelWidth = m_margins.left + m_margins.right + 1280;
        // The margins added here are taken off again below, which leaves a page area of 1280 by
        // 720 whatever they are.
        frame.height = frame.pixelHeight = m_margins.top + m_margins.bottom + 720;
    }
    // A drawable size of zero falls back to a scale of 1 instead of dividing by zero.
    const double scaleX = frame.pixelWidth > 0 ? double(frame.width) / frame.pixelWidth : 1.0;
    const double scaleY = frame.pixelHeight > 0 ? double(frame.height) / frame.pixelHeight : 1.0;
    const int x = frame.x + static_cast<int>(std::lround(m_margins.left * scaleX));
    const int y = frame.y + static_cast<int>(std::lround(m_margins.top * scaleY));
    const int width = static_cast<int>(
        std::lround((frame.pixelWidth - m_margins.left - m_margins.right) * scaleX));
    const int height = static_cast<int>(
        std::lround((frame.pixelHeight - m_margins.top - m_margins.bottom) * scaleY));
    // Margins that leave no room change nothing: the window keeps its last place and state.
    if (width <= 0 || height <= 0) return;
    // Until the page has drawn, the frame's own page area shows rather than an empty white
    // window; a slow page appears after a moment all the same.
    if (!m_gtk->shown && isLoading() &&
        std::chrono::steady_clock::now() - m_visibleSince < MaxBlankWait) {
        return;
    }
    Gtk& gtk = *m_gtk;
    // The page grows with the game's window as the game's own texts do, from its size at the
    // game's smallest window height.
    if (host) {
        // A window 1080 high gives 1080 / 720 = 1.5. A height of 400 would give about 0.56 and is
        // raised to 0.75; 2880 would give 4 and is cut to 3.
        const double zoom = std::clamp(frame.height / ReferenceWindowHeight, 0.75, 3.0);
        // Differences of up to 0.01 are ignored, so the zoom is not set again in each frame.
        if (std::abs(webkit_web_view_get_zoom_level(gtk.view) - zoom) > 0.01) {
            webkit_web_view_set_zoom_level(gtk.view, zoom);
        }
    }
    // Compared with the last placement asked for, so GTK is called only when the target has
    // changed.
    if (x != gtk.x || y != gtk.y) gtk_window_move(GTK_WINDOW(gtk.window), x, y);
    if (width != gtk.width || height != gtk.height) {
        // The size request is the window's minimum, so it has to change first: with the old
        // minimum still set, the resize could not make the window smaller.
        gtk_widget_set_size_request(gtk.window, width, height);
        gtk_window_resize(GTK_WINDOW(gtk.window), width, height);
    }
    gtk.x = x;
    gtk.y = y;
    gtk.width = width;
    gtk.height = height;
    // Shown after the move and the resize, so that it does not appear at an old place first.
    if (!gtk.shown) {
        gtk_widget_show(gtk.window);
        gtk.shown = true;
    }
}

// The sender's address is read from the view when the message arrives, not taken from the message.
// A message the policy does not admit is dropped without telling the game.
void WebKitWebViewService::OnMessage(const std::string& message) {
    if (!m_trust.Admit(message, {currentUrl(), true})) return;
    if (m_onMessage) m_onMessage(message);
}

// Returns true when the view itself should carry out the navigation. Trusted pages stay in the
// view, other web pages go to the browser, and the rest is refused.
bool WebKitWebViewService::DecideNavigation(const std::string& url, bool newWindow) {
    if (m_trust.IsTrusted(url) || url == "about:blank") {
        // A trusted page asked for a window of its own: it opens here instead.
        if (newWindow) webkit_web_view_load_uri(m_gtk->view, url.c_str());
        // For a new window the load has just been started in this view, so the request for a
        // second window is turned down.
        return !newWindow;
    }
    if (IsHttp(url)) {
        // The view holds only trusted pages, so this is one of them leaving; a page that keeps
        // leaving gets one browser window every few seconds at most.
        const auto now = std::chrono::steady_clock::now();
        // The interval counts from the last page opened, not from the last attempt, so refused
        // attempts do not prolong the wait.
        if (now - m_lastBrowserOpen >= BrowserOpenInterval) {
            m_lastBrowserOpen = now;
            (void)m_browser.LoadUrl(url);
        } else {
            base::Log::Warning("Web view: not opening " + WebPageTrust::ForLog(url) +
                               " so soon after another page");
        }
        return false;
    }
    base::Log::Warning("Web view: refused to go to " + WebPageTrust::ForLog(url));
    return false;
}

void WebKitWebViewService::OnLoadFinished() { RunPendingScripts(); }

void WebKitWebViewService::OnTlsError(const std::string& url) {
    base::Log::Warning("Web view: the certificate of " + WebPageTrust::ForLog(url) +
                       " could not be verified; the page is not shown");
    // The error page's own load ends in OnLoadFinished() too, so scripts meant for the failed page
    // would otherwise run in it.
    m_pendingScripts.clear();
    // With no base address the page counts as about:blank, which DecideNavigation() lets through.
    webkit_web_view_load_html(m_gtk->view, TlsErrorPage, nullptr);
}

#endif  // TOBIRUNE_WITH_WEBKIT

}  // namespace engine
