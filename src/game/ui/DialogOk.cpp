/*
 * Connects the OK button, whose click plays the sound and closes the dialog with the action held
 * then.
 */
#include "game/ui/DialogOk.h"

namespace game {

void DialogOk::SetClickAction(const std::vector<Action>& actions) {
    if (actions.size() >= MIN_BUTTON_ACTION_COUNT) m_okAction = actions[0];
}

void DialogOk::ConnectButtons() {
    Connect(m_okButton, [this] { OnClickOk(); });
}

void DialogOk::OnClickOk() {
    PlayClickSound();
    Close(m_okAction);
}

}  // namespace game
