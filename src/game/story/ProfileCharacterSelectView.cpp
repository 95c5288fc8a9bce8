/*
 * Passes a finished pick to the hub's callback, if one is set.
 */
#include "game/story/ProfileCharacterSelectView.h"

namespace game {

void ProfileCharacterSelectView::OnEffectWaitCompleted(AppDefine::CharaId charaId) {
    if (m_onOpenProfile) m_onOpenProfile(charaId);
}

}  // namespace game
