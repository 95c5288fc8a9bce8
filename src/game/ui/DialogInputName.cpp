/*
 * Takes the first name input's title and OK action, reads and fills its two fields with a missing
 * field counting as empty, and closes with the OK action on a click.
 */
#include "game/ui/DialogInputName.h"
#include "game/audio/AudioUtility.h"

#include "engine/ui/InputField.h"

namespace game {
namespace {

std::string TextOf(const engine::ui::InputField* field) { return field ? field->text() : ""; }

void Fill(engine::ui::InputField* field, const std::string& text) {
    if (field) field->SetText(text, engine::ui::InputField::Notify::Silent);
}

}  // namespace

void DialogInputName::SetClickAction(const std::vector<Action>& actions) {
    // Only the first action is used. A list that is too short leaves the current OK action in
    // place.
    if (actions.size() >= MIN_BUTTON_ACTION_COUNT) m_okAction = actions[0];
}

void DialogInputName::SetText(const std::vector<std::string>& text) {
    if (!text.empty()) SetTitleText(text[0]);
}

std::string DialogInputName::heroineName() const { return TextOf(m_heroineName); }
std::string DialogInputName::userName() const { return TextOf(m_userName); }
void DialogInputName::SetHeroineName(const std::string& name) { Fill(m_heroineName, name); }
void DialogInputName::SetUserName(const std::string& name) { Fill(m_userName, name); }

void DialogInputName::ConnectButtons() {
    Connect(m_okButton, [this] {
        AudioUtility::PlaySeNameDecide();
        // The action is read at click time, so setting it after the buttons are connected works.
        Close(m_okAction);
    });
}

}  // namespace game
