#include "game/ui/DialogBase.h"
#include "game/audio/AudioUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void DialogBase::Initialize() {
    // The finished wait's action may open this dialog again; that opening is finished too,
    // a few times at most, so the Open that follows is never ignored.
    for (int round = 0; m_animWait && round < 4; ++round) FinishAnimWait();
    if (m_animWait) m_animWait.reset();
    SetActive(false);
    m_isOpen = false;
    if (!m_connected) {
        m_connected = true;
        ConnectButtons();
    }
}

void DialogBase::Open(Action action) {
    if (m_isOpen || m_animWait) return;
    SetActive(true);
    if (m_animator) m_animator->SetTrigger(OPEN_TRIGGER);
    StartAnimWait(Phase::Opening, std::move(action));
}

void DialogBase::Close(Action action) {
    if (!m_isOpen || m_animWait) return;
    if (m_animator) m_animator->SetTrigger(CLOSE_TRIGGER);
    StartAnimWait(Phase::Closing, std::move(action));
}

void DialogBase::SetText(const std::vector<std::string>& text) {
    SetTitleText(text.size() > 0 ? text[0] : std::string());
    SetMessage(text.size() > 1 ? text[1] : std::string());
    SetWarningText(text.size() > 2 ? text[2] : std::string());
}

void DialogBase::SetTitleText(const std::string& text) {
    if (m_title) m_title->SetText(text);
}

void DialogBase::SetMessage(const std::string& text) {
    if (m_message) m_message->SetText(text);
}

void DialogBase::SetWarningText(const std::string& text) {
    if (m_warning) m_warning->SetText(text);
    if (m_warningIcon) m_warningIcon->gameObject().SetActive(m_warning && !text.empty());
}

void DialogBase::Connect(engine::ui::Button* button, Action handler) {
    if (!button || !handler) return;
    m_clicks.push_back(button->onClick.Subscribe(std::move(handler)));
}

void DialogBase::PlayClickSound() {
    AudioUtility::PlaySeClick();
}

void DialogBase::OnEnable() {
    // A wait cut off by hiding the object starts again when it shows.
    if (m_animWait && m_animWait->routine == 0) m_animWait->routine = StartRoutine(CoAnimWait());
}

void DialogBase::OnDisable() {
    if (m_animWait) m_animWait->routine = 0;  // the engine ends routines of inactive objects
}

void DialogBase::StartAnimWait(Phase phase, Action action) {
    m_animWait = AnimWait{phase, std::move(action), 0};
    if (gameObject().activeInHierarchy()) m_animWait->routine = StartRoutine(CoAnimWait());
}

engine::Routine DialogBase::CoAnimWait() {
    // The trigger takes effect on the animator's next update, so checking starts a frame on.
    do {
        co_await engine::NextFrame();
    } while (!AnimationEnded());
    FinishAnimWait();
}

bool DialogBase::AnimationEnded() const {
    if (!m_animator || !m_animator->enabled()) return true;
    const float time = m_animator->GetCurrentStateInfo(0).normalizedTime;
    return time < 0.0f || time >= 1.0f;
}

void DialogBase::FinishAnimWait() {
    AnimWait wait = std::move(*m_animWait);
    m_animWait.reset();
    if (wait.routine != 0) StopRoutine(wait.routine);
    if (wait.phase == Phase::Opening) {
        m_isOpen = true;
    } else {
        // Hidden before the action runs, so an action that opens this dialog again is not
        // undone by the end of this closing.
        SetActive(false);
        m_isOpen = false;
    }
    if (wait.action) wait.action();
}

void DialogBase::SetActive(bool active) { gameObject().SetActive(active); }

}  // namespace game
