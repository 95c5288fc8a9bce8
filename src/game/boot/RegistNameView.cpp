/*
 * Links the two input fields of the name dialog with the two name controllers in both directions.
 * A finished edit sets the controller's shown name, and a change of that name is written back into
 * the field. None of this stores a name; OK only hands both texts to the boot controller. Start
 * has to run before DialogOpen, since it falls back to the dialog's own fields and sets the OK
 * action.
 */
#include "game/boot/RegistNameView.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/External/TextTableManager.h"
#include "game/boot/BootController.h"
#include "game/boot/PlayerName.h"
#include "game/boot/PlayerNameController.h"
#include "game/save/UserDataManager.h"
#include "game/ui/DialogInputName.h"

namespace game {
namespace {

void SetLabel(engine::ui::Text* label, const char* key) {
    // Labels the scene leaves unset are skipped; without a text table a label is emptied instead
    // of keeping its old text.
    if (!label) return;
    External::TextTableManager* texts = External::TextTableManager::instance();
    label->SetText(texts ? texts->GetTextOrEmpty(key) : std::string());
}

void Fill(engine::ui::InputField* field, const std::string& text) {
    // Silent, so that text set by code is not reported as if the player had entered it.
    if (field) field->SetText(text, engine::ui::InputField::Notify::Silent);
}

}  // namespace

void RegistNameView::Start() {
    if (!m_dialog) return;
    if (!m_heroineInputField) m_heroineInputField = m_dialog->m_heroineName;
    if (!m_userInputField) m_userInputField = m_dialog->m_userName;
    for (engine::ui::InputField* field : {m_heroineInputField, m_userInputField}) {
        // Takes the limit from the naming rule, so a change of MaxLength reaches both fields too.
        if (field) field->SetCharacterLimit(static_cast<int>(PlayerName::MaxLength));
    }
    // Each name is linked only when both its controller and its field exist; the other name works
    // without it.
    if (m_heroineController && m_heroineInputField) {
        m_subscriptions += m_heroineController->OnChangeNameAsObservable().Subscribe(
            [this](const std::string& name) { Fill(m_heroineInputField, name); });
        m_subscriptions += m_heroineInputField->onEndEdit.Subscribe(
            [this](const std::string& text) { m_heroineController->SetHeroineName(text); });
    }
    if (m_userController && m_userInputField) {
        m_subscriptions += m_userController->OnChangeNameAsObservable().Subscribe(
            [this](const std::string& name) { Fill(m_userInputField, name); });
        m_subscriptions += m_userInputField->onEndEdit.Subscribe(
            [this](const std::string& text) { m_userController->SetUserName(text); });
    }
    m_dialog->Initialize();
    m_dialog->SetAction([this] { OnOk(); });
}

void RegistNameView::OnOk() {
    if (!m_bootController) return;
    // Reads the fields and not the controllers, so the boot gets the text on screen; a missing
    // field counts as an empty name.
    m_bootController->OnInputNameEnd(m_heroineInputField ? m_heroineInputField->text() : "",
                                     m_userInputField ? m_userInputField->text() : "");
}

void RegistNameView::DialogOpen() {
    if (!m_dialog) return;
    // Starts from the saved record, so edits from an earlier opening that were not stored do not
    // come back. Without a data manager the fields keep their text.
    if (UserDataManager* store = UserDataManager::instance()) {
        Fill(m_heroineInputField, store->nameData().heroineName);
        Fill(m_userInputField, store->nameData().userName);
    }
    SetLabel(m_dialogTitle, "Common-RegistNameDialogTitle");
    SetLabel(m_heroineNameCaption, "Common-RegistNameDialogHeroineNameCaption");
    SetLabel(m_heroineNameCaptionSupplement, "Common-RegistNameDialogHeroineNameCaptionSupplement");
    SetLabel(m_heroineNameExplain, "Common-RegistNameDialogHeroineNameExplain");
    SetLabel(m_userNameCaption, "Common-RegistNameDialogUserNameCaption");
    SetLabel(m_userNameCaptionSupplement, "Common-RegistNameDialogUserNameCaptionSupplement");
    SetLabel(m_userNameExplain, "Common-RegistNameDialogUserNameExplain");
    m_dialog->Open({});
}

}  // namespace game
