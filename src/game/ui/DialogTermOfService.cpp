#include "game/ui/DialogTermOfService.h"

#include "engine/ui/Text.h"
#include "game/External/TextTableManager.h"

namespace game {

void DialogTermOfService::SetButtonReadTitle(const std::string& text) {
    if (m_readTitle) m_readTitle->SetText(text);
}

void DialogTermOfService::ConnectButtons() {
    Connect(m_agree, [this] {
        PlayClickSound();
        Close(onAgreeAction);
    });
    Connect(m_disagree, [this] {
        PlayClickSound();
        Close(onDisagreeAction);
    });
    Connect(m_read, [this] { OnClickRead(); });
}

void DialogTermOfService::OnClickRead() {
    PlayClickSound();
    if (!m_openWebView) return;
    std::string title;
    if (External::TextTableManager::exists()) {
        title = External::TextTableManager::instance()->GetTextOrEmpty(ReadTitleKey);
    }
    m_openWebView(m_androidUrl, title);
}

}  // namespace game
