#pragma once

#include "game/ui/DialogBase.h"

namespace game {

// The terms of service before registration: Agree and Disagree close the dialog, then run
// their action; Read opens the terms page and leaves the dialog open.
class DialogTermOfService : public DialogBase {
public:
    static constexpr const char* ReadTitleKey = "Common-TermOfServiceDialogTitle";

    // Opens a page with a title; when unset, Read opens it in the in-app web view.
    using OpenWebView = std::function<void(const std::string& url, const std::string& title)>;

    void SetButtonReadTitle(const std::string& text);
    std::string typeName() const override { return "DialogTermOfService"; }

    engine::ui::Button* m_agree = nullptr;
    engine::ui::Button* m_disagree = nullptr;
    engine::ui::Button* m_read = nullptr;
    engine::ui::Text* m_readTitle = nullptr;
    // The terms page (the page settings' termsUrl).
    std::string m_iosUrl;
    std::string m_androidUrl;
    Action onAgreeAction;
    Action onDisagreeAction;
    OpenWebView m_openWebView;

protected:
    void ConnectButtons() override;

private:
    void OnClickRead();
};

}  // namespace game
