/*
 * Connects both buttons, each closing the dialog with the action held at the click.
 */
#include "game/ui/DialogOkCancel.h"

namespace game {

void DialogOkCancel::SetClickAction(const std::vector<Action>& actions) {
    if (actions.size() < MIN_BUTTON_ACTION_COUNT) return;
    m_okAction = actions[0];
    // With one action, a Cancel action from an earlier use is cleared.
    m_cancelAction = actions.size() > 1 ? actions[1] : Action();
}

void DialogOkCancel::ConnectButtons() {
    Connect(m_okButton, [this] {
        PlayClickSound();
        Close(m_okAction);
    });
    Connect(m_cancelButton, [this] {
        PlayClickSound();
        Close(m_cancelAction);
    });
}

}  // namespace game
