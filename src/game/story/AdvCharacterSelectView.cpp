/*
 * Carries a character pick to the handler given to Open. With isCloseEnd a finished pick goes
 * through CoClose, which hands it over and hides the view; otherwise the handler runs at once.
 */
#include "game/story/AdvCharacterSelectView.h"

#include "engine/core/GameObject.h"

namespace game {

using CharaId = AppDefine::CharaId;

void AdvCharacterSelectView::Open(OnClosed onClosed, bool isCloseEnd) {
    m_onClosed = std::move(onClosed);
    m_isCloseEnd = isCloseEnd;
    RefreshNames();
    gameObject().SetActive(true);
}

void AdvCharacterSelectView::Close() {
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine(CoClose(m_selectedCharaId));
}

void AdvCharacterSelectView::OnEffectWaitCompleted(CharaId charaId) {
    m_selectedCharaId = charaId;
    if (m_isCloseEnd) {
        StartRoutine(CoClose(charaId));
        return;
    }
    if (m_onClosed) m_onClosed(charaId);
}

engine::Routine AdvCharacterSelectView::CoClose(CharaId charaId) {
    co_await engine::NextFrame();
    // The handler is tested after the wait, so ClearAction during that frame drops the hand-over.
    if (m_onClosed && charaId != CharaId::None) m_onClosed(charaId);
    gameObject().SetActive(false);
}

}  // namespace game
