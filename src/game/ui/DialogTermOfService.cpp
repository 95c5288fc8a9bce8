/*
 * Passes the agree or disagree action to Close at the press, so an action assigned after the
 * buttons were connected still counts.
 */
#include "game/ui/DialogTermOfService.h"

#include "engine/ui/Text.h"
#include "game/External/TextTableManager.h"
#include "game/ui/WebViewManager.h"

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
    // A set handler receives the title already looked up, while the web view manager receives the
    // key. With neither, Read only plays its click.
    if (m_openWebView) {
        m_openWebView(m_androidUrl, External::TextTableManager::TextOf(ReadTitleKey));
    } else if (WebViewManager::exists()) {
        WebViewManager::instance()->OpenWithTitleKey(m_androidUrl, ReadTitleKey);
    }
}

}  // namespace game
