#pragma once

#include "game/ui/DialogBase.h"

namespace game {

// The result of using an item: a title, a message and the count held before and after.
// OK closes the dialog, then runs the OK action.
class DialogUseOk : public DialogBase {
public:
    static constexpr int MIN_BUTTON_ACTION_COUNT = 1;

    void SetAction(Action ok) { m_okAction = std::move(ok); }
    void SetClickAction(const std::vector<Action>& actions) override;
    std::string typeName() const override { return "DialogUseOk"; }

    void SetHaveText(const std::string& text);
    // Plain decimal.
    void SetBeforeNum(long long count);
    void SetAfterNum(long long count);

    engine::ui::Button* m_okButton = nullptr;
    engine::ui::Text* m_have = nullptr;
    engine::ui::Text* m_before = nullptr;
    engine::ui::Text* m_after = nullptr;
    Action m_okAction;

protected:
    void ConnectButtons() override;
};

}  // namespace game
