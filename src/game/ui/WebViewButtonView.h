#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ui {
class Button;
}

namespace game {

// A scene's button that opens a page in the in-app web view. Whenever it is shown and a button
// title key is set, the button's text shows that key's text; a click plays the click sound and
// opens the page titled with the dialog title key's text (empty without a key).
class WebViewButtonView : public engine::Component {
public:
    // Configured fields; the button is borrowed from this scene.
    engine::ui::Button* m_button = nullptr;
    std::string m_url;
    std::string m_dialogTitleTextTableKey;
    std::string m_buttonTitleTextTableKey;

    void Start() override;
    void OnEnable() override;
    std::string typeName() const override { return "WebViewButtonView"; }

protected:
    // The address a click opens.
    virtual const std::string& pageUrl() const { return m_url; }

private:
    void OnClick();

    engine::Subscription m_click;
};

}  // namespace game
