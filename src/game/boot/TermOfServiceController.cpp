#include "game/boot/TermOfServiceController.h"

#include "game/External/TextTableManager.h"
#include "game/boot/BootController.h"
#include "game/ui/DialogTermOfService.h"

namespace game {
namespace {

std::string TextOf(const char* key) {
    External::TextTableManager* texts = External::TextTableManager::instance();
    return texts ? texts->GetTextOrEmpty(key) : std::string();
}

}  // namespace

void TermOfServiceController::Start() {
    if (!m_dialog) return;
    m_dialog->Initialize();
    m_dialog->onAgreeAction = [this] {
        if (m_controller) m_controller->OnAgreeTermOfService();
    };
    m_dialog->onDisagreeAction = [this] {
        if (m_controller) m_controller->OnDisagreeTermOfService();
    };
}

void TermOfServiceController::OpenDialog() {
    if (!m_dialog) return;
    m_dialog->SetText({TextOf("Common-TermOfServiceDialogTitle"),
                       TextOf("Common-TermOfServiceDialogText")});
    m_dialog->SetButtonReadTitle(TextOf("Common-TermOfServiceDialogButton"));
    m_dialog->Open({});
}

}  // namespace game
