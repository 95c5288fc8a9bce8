/*
 * Passes the panel calls on to the view and treats a missing view as a closed panel.
 */
#include "game/download/DownloadProgressController.h"

#include "game/download/DownloadProgressView.h"

namespace game {

void DownloadProgressController::Initialized() {
    if (!m_progressUI) return;
    // Set first, because the view subscribes to nothing while its controller is null.
    m_progressUI->m_controller = this;
    m_progressUI->Initialized();
}

bool DownloadProgressController::isDisp() const { return m_progressUI && m_progressUI->isOpen(); }

void DownloadProgressController::Open() {
    if (m_progressUI) m_progressUI->Open();
}

void DownloadProgressController::Close() {
    if (m_progressUI) m_progressUI->Close();
}

}  // namespace game
