#include "game/boot/DataTransferController.h"

#include "game/External/TextTableManager.h"
#include "game/boot/BootController.h"
#include "game/ui/DialogDataTransfer.h"

namespace game {
namespace {

std::string TextOf(const char* key) {
    External::TextTableManager* texts = External::TextTableManager::instance();
    return texts ? texts->GetTextOrEmpty(key) : std::string();
}

}  // namespace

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
    // FIXME: the click sound plays once the game's sound manager exists.
    m_dialog->SetText({TextOf("Common-DataTransferDialogTitle"),
                       TextOf("Common-DataTransferDialogText"),
                       TextOf("Common-DataTransferDialogWarning")});
    m_dialog->Open({});
}

}  // namespace game
