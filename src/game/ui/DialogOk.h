#pragma once

#include "game/ui/DialogBase.h"

namespace game {

// A message with one OK button: OK closes the dialog, then runs the OK action.
class DialogOk : public DialogBase {
public:
    static constexpr int MIN_BUTTON_ACTION_COUNT = 1;

    void SetAction(Action ok) { m_okAction = std::move(ok); }
    // actions[0] is the OK action.
    void SetClickAction(const std::vector<Action>& actions) override;
    std::string typeName() const override { return "DialogOk"; }

    engine::ui::Button* m_okButton = nullptr;
    Action m_okAction;

protected:
    void ConnectButtons() override;

private:
    void OnClickOk();
};

}  // namespace game
