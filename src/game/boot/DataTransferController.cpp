/*
 * Connects the title's transfer button to its dialog: a click plays the sound, fills in the texts
 * and opens the dialog, and OK passes both typed strings to the boot controller. Both scene
 * pointers must be set before Start runs; with either one missing nothing is subscribed.
 */
#include "game/boot/DataTransferController.h"
#include "game/audio/AudioUtility.h"

#include "game/External/TextTableManager.h"
#include "game/boot/BootController.h"
#include "game/ui/DialogDataTransfer.h"

namespace game {
void DataTransferController::Start() {
    if (!m_controller || !m_dialog) return;
    m_dialog->Initialize();
    m_dialog->onOk = [this] {
        m_controller->OnClickOkDataTransfer(m_dialog->inputUserId(), m_dialog->inputCode());
    };
    m_click = m_controller->OnClickDataTransferAsObservable().Subscribe(
        [this](const rx::Unit&) { OnClickDataTransfer(); });
}

void DataTransferController::OnClickDataTransfer() {
    AudioUtility::PlaySeClick();
    m_dialog->SetText({External::TextTableManager::TextOf("Common-DataTransferDialogTitle"),
                       External::TextTableManager::TextOf("Common-DataTransferDialogText"),
                       External::TextTableManager::TextOf("Common-DataTransferDialogWarning")});
    m_dialog->Open({});
}

}  // namespace game
