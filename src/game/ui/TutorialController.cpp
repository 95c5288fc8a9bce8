/*
 * Runs a tutorial overlay through opening, waiting for a tap and closing. Open starts CoAnimWait,
 * which sets m_isOpen when the animation ends and starts CoTapWait; a tap there calls Close, which
 * runs CoAnimWait again to hide the overlay. m_animWait and m_tapWait hold the running routines, 0
 * meaning none, and the guards in Open and Close rely on them.
 */
#include "game/ui/TutorialController.h"

#include <sstream>

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"

namespace game {

void TutorialController::Open(Type type) {
    if (m_isOpen || isRoutineRunning(m_animWait)) return;
    if (type != Type::Num && m_targetImage) {
        m_targetImage->SetSprite(m_tutorialImage[static_cast<size_t>(type)]);
    }
    m_isOpen = false;
    if (m_overlay) m_overlay->SetActive(true);
    if (m_animator) m_animator->SetTrigger(OpenAnimTrigger);
    m_animWait = StartRoutine(CoAnimWait(true));
}

void TutorialController::Close() {
    if (!m_isOpen || isRoutineRunning(m_animWait)) return;
    // A caller may close the overlay while the tap wait is still pending; left running, that wait
    // would outlive the overlay it belongs to.
    if (isRoutineRunning(m_tapWait)) StopRoutine(m_tapWait);
    m_tapWait = 0;
    if (m_animator) m_animator->SetTrigger(CloseAnimTrigger);
    m_animWait = StartRoutine(CoAnimWait(false));
}

engine::Routine TutorialController::CoAnimWait(bool opening) {
    // A frame passes before the first test, because the trigger set by the caller may not have
    // changed the animator's state yet and the previous state could read as ended.
    do {
        co_await engine::NextFrame();
    } while (!AnimationEnded());
    m_animWait = 0;
    if (opening) {
        m_isOpen = true;
        m_tapWait = StartRoutine(CoTapWait(m_delayTime));
        co_return;
    }
    // The callback runs while m_isOpen is still true and the overlay still active, so an Open made
    // from inside it is ignored.
    if (m_onClose) m_onClose();
    if (m_overlay) m_overlay->SetActive(false);
    m_isOpen = false;
}

engine::Routine TutorialController::CoTapWait(float delay) {
    if (delay > 0.0f) {
        co_await engine::Seconds(delay);
        std::ostringstream text;
        text << "WaitEnd = " << delay;
        base::Log::Info(text.str());
    }
    // Presses during the delay also set m_tapped, since m_tapWait is already non-zero then;
    // clearing it here drops them.
    m_tapped = false;
    // Only a tap ends the wait: the loop may sleep until one comes.
    co_await engine::UntilInput([this] { return m_tapped || TouchBegan(); });
    // Cleared before Close, which would otherwise try to stop the very routine that is calling it.
    m_tapWait = 0;
    Close();
}

bool TutorialController::AnimationEnded() const {
    if (!m_animator || !m_animator->enabled()) return true;
    const float time = m_animator->GetCurrentStateInfo(0).normalizedTime;
    // One full pass of the state is 1.0: a quarter-second clip is at 0.4 after 0.1 s and still
    // counts as running. A negative time counts as ended.
    return time < 0.0f || time >= 1.0f;
}

void TutorialController::OnPointerDown(int pointerId) {
    // Only a press while the tap wait is past its delay counts, as for touches.
    if (m_isOpen && m_tapWait != 0 && IsTap(pointerId)) m_tapped = true;
}

bool TutorialController::IsTap(std::int64_t pointerId) const {
    // The emulated finger is refused whatever m_mouseCountsAsTouch says, so the mouse can count
    // only under its own id.
    if (pointerId == engine::InputSystem::EmulatedFingerId) return false;
    return pointerId != engine::InputSystem::MouseId || m_mouseCountsAsTouch;
}

bool TutorialController::TouchBegan() const {
    if (!m_input) return false;
    for (int i = 0; i < m_input->touchCount(); ++i) {
        const engine::Touch& touch = m_input->GetTouch(i);
        if (touch.phase == engine::TouchPhase::Began && IsTap(touch.fingerId)) return true;
    }
    return false;
}

}  // namespace game
