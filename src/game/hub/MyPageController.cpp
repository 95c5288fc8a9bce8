/*
 * Picks what the character says on the page through UpdateCharacterSpeech: false on entering, true
 * once the idle time has run out.
 */
#include "game/hub/MyPageController.h"

#include "engine/core/Time.h"
#include "game/hub/OutGameController.h"
#include "game/hub/OutGameUITransitionController.h"

namespace game {

void MyPageController::OnEnable() {
    if (m_outGameController && m_outGameController->isReady()) {
        m_outGameController->UpdateCharacterSpeech(false);
    }
    m_leavingTime = 0.0f;
    m_isLeavingSpeach = false;
}

void MyPageController::Update() {
    // Time spent before the hub is ready does not count towards the idle time.
    if (m_isLeavingSpeach || !m_outGameController || !m_outGameController->isReady()) return;
    m_leavingTime += engine::Time::deltaTime();
    if (m_leavingTime < m_leavingSpeechTime) return;
    m_leavingTime = 0.0f;
    m_outGameController->UpdateCharacterSpeech(true);
    // Stops the count until OnEnable clears the flag again.
    m_isLeavingSpeach = true;
    if (m_uiTransitionController) m_uiTransitionController->PlayChangeVoice();
}

}  // namespace game
