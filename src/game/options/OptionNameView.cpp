/*
 * Runs the rename flow shared by both name rows. A click opens the name dialog, filled with the
 * row's text and the row's own title, caption and description; its OK action passes the typed text
 * to OnDecide. That normalizes the text and gives it to the row's name controller, or turns it
 * down. The row's label follows the observable chosen by the subclass.
 */
#include "game/options/OptionNameView.h"

#include "base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/External/TextTableManager.h"
#include "game/audio/AudioUtility.h"
#include "game/boot/NameEntry.h"
#include "game/boot/PlayerName.h"
#include "game/boot/PlayerNameController.h"
#include "game/options/OptionController.h"
#include "game/story/TimerManager.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogChangeName.h"

namespace game {
namespace {

using External::TextTableManager;

void HoldTimerResume() {
    if (TimerManager::exists()) TimerManager::instance()->SetIsConnectResume(false);
}

// Opens an Ok dialog with the refusal texts; its one action is empty, since there is nothing to do
// after it.
void ExplainRefusal() {
    DialogBase* dialog =
        Dialog::exists() ? Dialog::instance()->OpenDialog(Dialog::Type::Ok) : nullptr;
    if (!dialog) return;
    dialog->SetText({TextTableManager::TextOf("Common-RegistNameDialogInvalidTitle"),
                     TextTableManager::TextOf("Common-RegistNameDialogInvalidMessage")});
    dialog->SetClickAction({DialogBase::Action{}});
}

}  // namespace

void OptionNameView::Start() {
    m_subscriptions += OnChangeNameAsObservable().Subscribe([this](const std::string& name) {
        if (m_text) m_text->SetText(name);
    });
    if (m_button) {
        m_subscriptions += m_button->onClick.Subscribe([this] { OnClick(); });
    }
}

void OptionNameView::OnClick() {
    AudioUtility::PlaySeClick();
    // The cast gives null both when no dialog opened and when one of another type did, and the
    // click then ends without holding the timer.
    auto* dialog = Dialog::exists() ? dynamic_cast<DialogChangeName*>(Dialog::instance()->OpenDialog(
                                          Dialog::Type::NameChange))
                                    : nullptr;
    if (!dialog) return;
    const Keys texts = keys();
    dialog->SetText({TextTableManager::TextOf(texts.title), TextTableManager::TextOf(texts.caption),
                     TextTableManager::TextOf(texts.description)});
    if (dialog->m_inputField) {
        dialog->m_inputField->SetCharacterLimit(static_cast<int>(PlayerName::MaxLength));
    }
    dialog->SetInputName(m_text ? m_text->text() : std::string());
    // The field is read when OK is pressed, so the action gets the final text and not the
    // prefilled one.
    dialog->SetClickAction({[this, dialog] { OnDecide(dialog->inputName()); }});
    HoldTimerResume();
}

void OptionNameView::OnDecide(const std::string& typed) {
    auto name = PlayerName::Normalize(typed);
    PlayerNameController* controller = nameController();
    // Two cases end here: a refused name, which is logged and explained, and an accepted one with
    // no controller to store it, which is dropped without a message.
    if (!name || !controller) {
        if (!name) base::Log::Warning("Name refused: " + name.error().message);
        // The controller is not reached on this path, so the end of the entry is reported from
        // here.
        NameEntry::OnStored();
        if (!name) ExplainRefusal();
        return;
    }
    // Stores and posts it when it changed, and lets the timer resume.
    controller->OnInputNameAsObserver().OnNext(*name);
    controller->SetShownName(*name);
}

OptionNameView::Keys OptionHeroineNameView::keys() const {
    return {"Common-OptionSettingHeroineNameTitle", "Common-OptionSettingHeroineNameCaption",
            "Common-OptionSettingHeroineNameDescription"};
}

PlayerNameController* OptionHeroineNameView::nameController() const {
    return m_heroineNameController;
}

// The row's own controller comes first. With only the page controller set, the row still shows the
// name, but nameController() is null and OnDecide stores nothing.
rx::Observable<std::string> OptionHeroineNameView::OnChangeNameAsObservable() {
    if (m_heroineNameController) return m_heroineNameController->OnChangeNameAsObservable();
    return m_controller ? m_controller->OnChangeHeroineNameAsObservable()
                        : rx::Observable<std::string>();
}

OptionNameView::Keys OptionUserNameView::keys() const {
    return {"Common-OptionSettingUserNameTitle", "Common-OptionSettingUserNameCaption",
            "Common-OptionSettingUserNameDescription"};
}

PlayerNameController* OptionUserNameView::nameController() const { return m_userNameController; }

// Same order of sources as in the heroine row; with neither set, a default-built observable is
// returned.
rx::Observable<std::string> OptionUserNameView::OnChangeNameAsObservable() {
    if (m_userNameController) return m_userNameController->OnChangeNameAsObservable();
    return m_controller ? m_controller->OnChangeUserNameAsObservable()
                        : rx::Observable<std::string>();
}

}  // namespace game
