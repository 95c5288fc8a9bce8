#pragma once

#include "game/ui/DialogBase.h"

namespace game {

// A question with OK and Cancel: each closes the dialog, then runs its action.
class DialogOkCancel : public DialogBase {
public:
    static constexpr int MIN_BUTTON_ACTION_COUNT = 1;

    void SetAction(Action ok, Action cancel) {
        m_okAction = std::move(ok);
        m_cancelAction = std::move(cancel);
    }
    // actions[0] for OK, actions[1] for Cancel; one action leaves Cancel with none.
    void SetClickAction(const std::vector<Action>& actions) override;
    std::string typeName() const override { return "DialogOkCancel"; }

    engine::ui::Button* m_okButton = nullptr;
    engine::ui::Button* m_cancelButton = nullptr;
    Action m_okAction;
    Action m_cancelAction;

protected:
    void ConnectButtons() override;
};

}  // namespace game
