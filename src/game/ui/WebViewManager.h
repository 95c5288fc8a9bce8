#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/DateTime.h"
#include "game/External/SingletonComponent.h"
#include "game/ui/ConnectResumeHold.h"
#include "game/ui/WebPageSettings.h"

namespace engine {
class WebViewService;
}

namespace game {

class DialogWebView;

// Shows one web page at a time inside the game: the DialogWebView frame with its title and
// Close button, and the device's web view laid exactly over the frame's page area once the
// frame has opened. Web addresses get the time parameter ("p=YYYYMMDDHHmm", moving on at most
// once an hour) so that caches see a new page at most hourly; local pages (names under the
// read-only data folder, as "web/Support.html") are copied into their own folder and shown
// from there. While a page is open the interval timer's resume after a pause is held back.
//
// Only the support site's https origin (a setting) and the game's own pages may send messages
// to the game, and only from their main frame; other sites open in the desktop browser.
class WebViewManager : public External::SingletonComponent<WebViewManager> {
public:
    using Action = std::function<void()>;

    // Text key of the support page's title.
    static constexpr const char* SupportTitleKey = "Common-OptionSupportTitle";

    // Configured by the System scene; the web view and the dialog are borrowed. Without a web
    // view the frame still opens and closes (and the page shows nothing); without the dialog
    // nothing opens; without the hold the timer is left alone.
    engine::WebViewService* m_webViewObject = nullptr;
    DialogWebView* m_dialog = nullptr;
    std::unique_ptr<ConnectResumeHold> m_connectResume;
    // Read from WebPageSettings::File when the manager initialises.
    WebPageSettings m_settings;

    // Runs once when the page shown now (or the next one) has closed, then is cleared.
    Action onClose;

    // Holds back the timer's resume, sets the frame's title and opens the page. Ignored, like
    // Open(url), while a page is open, opening or closing.
    void Open(const std::string& url, const std::string& title);
    void Open(const std::string& url);
    // Open(url, title) with the text of `titleKey` (empty when the key is empty or missing).
    void OpenWithTitleKey(const std::string& url, const std::string& titleKey);
    // The support page of the settings, titled with SupportTitleKey's text.
    void OpenSupportPage();

    // "?p=YYYYMMDDHHmm" of the time behind the parameter, which moves to now once it is more
    // than an hour old.
    std::string GetTimeParam();
    // The page being shown, with its time parameter; empty before the first.
    const std::string& url() const { return m_url; }
    // True from Open until the frame has closed.
    bool isShowing() const { return m_state != State::Closed; }

protected:
    void OnAwake() override;
    void Initialize() override;

private:
    enum class State { Closed, Opening, Open, Closing, Num };

    static base::Ticks Now();
    // "YYYYMMDDHHmm" behind the parameter, moved to now once it is more than an hour old.
    std::string TimeValue();
    void OnOpened();
    void OnClickClose();
    void OnClosed();
    void LoadPage();
    void HideWebView();

    std::string m_url;
    base::Ticks m_dateTime = 0;
    State m_state = State::Closed;
};

}  // namespace game
