/*
 * Routes texts, the OK action and the typed name between callers and the dialog's optional
 * elements, each skipped when unset.
 */
#include "game/ui/DialogChangeName.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace game {

void DialogChangeName::SetText(const std::vector<std::string>& text) {
    SetTitleText(text.size() > 0 ? text[0] : std::string());
    if (m_caption) m_caption->SetText(text.size() > 1 ? text[1] : std::string());
    if (m_description) m_description->SetText(text.size() > 2 ? text[2] : std::string());
}

void DialogChangeName::SetClickAction(const std::vector<Action>& actions) {
    // An empty list keeps the earlier action; entries after the first are ignored.
    if (actions.size() >= ActionNum) m_onOk = actions[0];
}

std::string DialogChangeName::inputName() const {
    return m_inputField ? m_inputField->text() : std::string();
}

void DialogChangeName::SetInputName(const std::string& name) {
    if (m_inputField) m_inputField->SetText(name, engine::ui::InputField::Notify::Silent);
}

void DialogChangeName::ConnectButtons() {
    Connect(m_button, [this] {
        PlayClickSound();
        // m_onOk is read at the click and passed as a copy, so it stays set for the next opening.
        Close(m_onOk);
    });
}

}  // namespace game
