#pragma once

#include "game/ui/DialogBase.h"

namespace engine {
class RectTransform;
}
namespace engine::ui {
class Canvas;
}

namespace game {

// The frame around an in-app web page: a title, the area the page covers and a Close button.
// Close runs the close action at once (the page goes away), then closes the dialog and runs
// the close-dialog action; it does nothing until the frame has opened.
class DialogWebView : public DialogBase {
public:
    static constexpr int MIN_BUTTON_ACTION_COUNT = 1;

    struct Margins {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    void SetAction(Action close, Action closeDialog) {
        m_closeAction = std::move(close);
        m_closeDialogAction = std::move(closeDialog);
    }
    // actions[0] is the close action.
    void SetClickAction(const std::vector<Action>& actions) override;
    // The title only.
    void SetText(const std::vector<std::string>& text) override;
    std::string typeName() const override { return "DialogWebView"; }

    // Pixels between the page area and the screen's edges, for placing the web page.
    void GetViewScreenMargins(int& left, int& top, int& right, int& bottom) const;
    Margins GetViewScreenMargins() const;

    engine::RectTransform* m_ViewSize = nullptr;
    engine::ui::Canvas* m_canvas = nullptr;
    engine::ui::Button* m_closeButton = nullptr;
    Action m_closeAction;
    Action m_closeDialogAction;

protected:
    void ConnectButtons() override;
};

}  // namespace game
