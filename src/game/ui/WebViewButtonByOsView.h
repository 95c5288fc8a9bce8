#pragma once

#include <string>

#include "game/ui/WebViewButtonView.h"

namespace game {

// A web page button with an address per phone system; the Android address is the one opened
// (the desktop is built as the Android game is).
class WebViewButtonByOsView : public WebViewButtonView {
public:
    std::string m_url_android;
    std::string m_url_ios;

    std::string typeName() const override { return "WebViewButtonByOsView"; }

protected:
    const std::string& pageUrl() const override { return m_url_android; }
};

}  // namespace game
