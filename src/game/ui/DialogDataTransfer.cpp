/*
 * Reads and fills the two input fields of the transfer dialog, treating a field that isn't
 * assigned as empty text, and wires each button to a click sound and a close with its own action.
 */
#include "game/ui/DialogDataTransfer.h"

#include "engine/ui/InputField.h"

namespace game {
namespace {

std::string TextOf(const engine::ui::InputField* field) { return field ? field->text() : ""; }

void Fill(engine::ui::InputField* field, const std::string& text) {
    if (field) field->SetText(text, engine::ui::InputField::Notify::Silent);
}

}  // namespace

std::string DialogDataTransfer::inputUserId() const { return TextOf(m_userId); }
std::string DialogDataTransfer::inputCode() const { return TextOf(m_code); }
void DialogDataTransfer::SetInputUserId(const std::string& text) { Fill(m_userId, text); }
void DialogDataTransfer::SetInputCode(const std::string& text) { Fill(m_code, text); }

void DialogDataTransfer::ConnectButtons() {
    // The lambda reads onOk at click time, so an action assigned after the buttons are connected
    // still counts.
    Connect(m_ok, [this] {
        PlayClickSound();
        Close(onOk);
    });
    Connect(m_cancel, [this] {
        PlayClickSound();
        Close(onCancel);
    });
}

}  // namespace game
