/*
 * Shows one page at a time in a dialog with a web view laid over it, and tracks the stage in
 * m_state. Opening with a title switches connect resume off, then the address is built, the dialog
 * opened and the page loaded. The web view is made visible only in OnOpened, once the dialog can
 * give its area. Closing hides it first; OnClosed then switches connect resume back on and runs
 * the onClose action.
 */
#include "game/ui/WebViewManager.h"

#include "base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/platform/WebViewService.h"
#include "game/External/TextTableManager.h"
#include "game/ui/ConnectResumeHold.h"
#include "game/ui/DialogWebView.h"
#include "game/ui/LocalWebPage.h"
#include "game/ui/WebPageAddress.h"

namespace game {
namespace {

constexpr base::Ticks TicksPerHour = 3600 * base::TicksPerSecond;

}  // namespace

void WebViewManager::OnAwake() { m_dateTime = Now(); }

void WebViewManager::Initialize() {
    HideWebView();
    if (m_dialog) m_dialog->Initialize();
    const std::string path =
        engine::Application::streamingAssetsPath() + "/" + WebPageSettings::File;
    // m_settings is replaced only after a complete load, so a failure leaves its previous
    // addresses and origins in place.
    if (auto settings = WebPageSettings::Load(path)) {
        m_settings = std::move(*settings);
    } else {
        base::Log::Warning("WebViewManager : " + settings.error().message +
                           "; the built-in page addresses are used");
    }
}

base::Ticks WebViewManager::Now() {
    const engine::Clock* clock = engine::Time::clock();
    // Both sources give local time; the system's is used only when the engine has no clock.
    return clock ? clock->wallLocalTicks() : base::LocalNowTicks();
}

std::string WebViewManager::TimeValue() {
    const base::Ticks now = Now();
    // The stamp moves on only after more than an hour. Taken at 10:00, it is still used at 11:00,
    // and a page opened at 11:01 gets 11:01; pages opened in between share one value.
    if (m_dateTime + TicksPerHour < now) m_dateTime = now;
    return WebPageAddress::TimeValue(m_dateTime);
}

std::string WebViewManager::GetTimeParam() { return "?p=" + TimeValue(); }

void WebViewManager::Open(const std::string& url, const std::string& title) {
    // Checked before connect resume is switched off: a refused request never reaches OnClosed,
    // which would switch it on again.
    if (isShowing() || !m_dialog) return;
    if (m_connectResume) m_connectResume->SetConnectResume(false);
    m_dialog->SetTitleText(title);
    Open(url);
}

void WebViewManager::OpenWithTitleKey(const std::string& url, const std::string& titleKey) {
    Open(url, titleKey.empty() ? std::string() : External::TextTableManager::TextOf(titleKey));
}

void WebViewManager::OpenSupportPage() { OpenWithTitleKey(m_settings.supportUrl, SupportTitleKey); }

void WebViewManager::Open(const std::string& url) {
    if (isShowing()) return;
    if (!m_dialog) {
        base::Log::Error("WebViewManager : no dialog to show " + url);
        return;
    }
    // Set before the dialog is opened, since setting it later could overwrite the state that
    // OnOpened records.
    m_state = State::Opening;
    // Local pages carry no parameter: it would become part of the file name.
    const std::string value = TimeValue();
    m_url = WebPageAddress::IsWebAddress(url) ? WebPageAddress::WithTimeParam(url, value) : url;
    base::Log::Info("OpenWebView : " + m_url);

    // The close actions are in place before the dialog opens. They capture this, so the manager
    // must outlive the dialog's use of them.
    m_dialog->SetAction([this] { OnClickClose(); }, [this] { OnClosed(); });
    m_dialog->Open([this] { OnOpened(); });
    // Loading does not wait for OnOpened. If it fails, the dialog stays open and the player closes
    // it in the usual way.
    LoadPage();
}

void WebViewManager::OnOpened() {
    m_state = State::Open;
    if (!m_webViewObject) return;
    const DialogWebView::Margins area = m_dialog->GetViewScreenMargins();
    // The area is read here, after opening, and applied before the view becomes visible, so it
    // does not appear at an old position.
    m_webViewObject->SetMargins({area.left, area.top, area.right, area.bottom});
    m_webViewObject->SetVisible(true);
}

void WebViewManager::LoadPage() {
    if (!m_webViewObject) {
        base::Log::Warning("WebViewManager : no web view to show " + m_url);
        return;
    }
    m_webViewObject->Initialize([](const std::string& message) {
        base::Log::Info("CallFromJS[" + engine::WebPageTrust::ForLog(message) + "]");
    });
    engine::WebPageTrust::Policy policy;
    policy.origins = m_settings.trustedOrigins;
    policy.localPageFolder = LocalWebPage::Folder();
    // The policy is handed over before LoadUrl, so it is already set when the page begins to load.
    m_webViewObject->SetTrustPolicy(policy);

    std::string address;
    if (WebPageAddress::IsWebAddress(m_url)) {
        address = WebPageAddress::EncodeSpaces(m_url);
    } else {
        // A local page is opened from the copy, not under its own name, and a failed copy ends
        // here with nothing loaded.
        base::Result<std::string> copy = LocalWebPage::Copy(m_url);
        if (!copy) {
            base::Log::Error("OpenWebView : " + copy.error().message);
            return;
        }
        address = WebPageAddress::FileUrl(*copy);
    }
    if (auto loaded = m_webViewObject->LoadUrl(address); !loaded) {
        base::Log::Error("OpenWebView : " + loaded.error().message);
        return;
    }
    // Reached only when LoadUrl has accepted the address; the failures above return first.
    m_webViewObject->EvaluateJavaScript(engine::WebViewService::BridgeScript);
}

void WebViewManager::OnClickClose() {
    m_state = State::Closing;
    // The web view disappears at the click, while the dialog is still closing; the state becomes
    // Closed only in OnClosed.
    HideWebView();
}

void WebViewManager::OnClosed() {
    m_state = State::Closed;
    if (m_connectResume) m_connectResume->SetConnectResume(true);
    if (onClose) {
        // The action is moved out and the member cleared before the call, so it runs once, and an
        // onClose set from inside it for a next page is not wiped.
        Action action = std::move(onClose);
        onClose = nullptr;
        action();
    }
    // Comes after the action, so if that opened another titled page, connect resume has already
    // been switched off again at this point.
    if (m_connectResume) m_connectResume->ApplyWaitingSuspend();
}

void WebViewManager::HideWebView() {
    if (m_webViewObject) m_webViewObject->SetVisible(false);
}

}  // namespace game
