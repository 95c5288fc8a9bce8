/*
 * Connects the dialog's two answers to the boot controller and fills the dialog from the text
 * table each time it opens. Without a dialog both steps do nothing.
 */
#include "game/boot/TermOfServiceController.h"

#include "game/External/TextTableManager.h"
#include "game/boot/BootController.h"
#include "game/ui/DialogTermOfService.h"

namespace game {
void TermOfServiceController::Start() {
    if (!m_dialog) return;
    m_dialog->Initialize();
    // The controller is looked up when the player answers, so it may be set after Start; with none
    // set, the answer is dropped.
    m_dialog->onAgreeAction = [this] {
        if (m_controller) m_controller->OnAgreeTermOfService();
    };
    m_dialog->onDisagreeAction = [this] {
        if (m_controller) m_controller->OnDisagreeTermOfService();
    };
}

void TermOfServiceController::OpenDialog() {
    if (!m_dialog) return;
    m_dialog->SetText({External::TextTableManager::TextOf("Common-TermOfServiceDialogTitle"),
                       External::TextTableManager::TextOf("Common-TermOfServiceDialogText")});
    m_dialog->SetButtonReadTitle(
        External::TextTableManager::TextOf("Common-TermOfServiceDialogButton"));
    m_dialog->Open({});
}

}  // namespace game
