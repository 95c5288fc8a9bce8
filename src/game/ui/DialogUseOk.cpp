/*
 * Writes the item result into whichever labels are bound and hands the OK action to Close when the
 * button is pressed, so the action set last is the one used.
 */
#include "game/ui/DialogUseOk.h"

#include "engine/ui/Text.h"

namespace game {

void DialogUseOk::SetClickAction(const std::vector<Action>& actions) {
    // An empty list keeps the earlier action.
    if (actions.size() >= MIN_BUTTON_ACTION_COUNT) m_okAction = actions[0];
}

void DialogUseOk::SetHaveText(const std::string& text) {
    if (m_have) m_have->SetText(text);
}

void DialogUseOk::SetBeforeNum(long long count) {
    if (m_before) m_before->SetText(std::to_string(count));
}

void DialogUseOk::SetAfterNum(long long count) {
    if (m_after) m_after->SetText(std::to_string(count));
}

void DialogUseOk::ConnectButtons() {
    Connect(m_okButton, [this] {
        PlayClickSound();
        Close(m_okAction);
    });
}

}  // namespace game
