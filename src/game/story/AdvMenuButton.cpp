/*
 * Keeps the open or close button in step with a foldable menu and runs the folds. OpenMenu and
 * CloseMenu first ask IsDispButton, which updates the shown button from the fold's real state,
 * then swap the button, start the fold and hand the callback to the CoWaitAnimation routine. The
 * callback runs once Progress reaches 1, which is also its value without an animator.
 */
#include "game/story/AdvMenuButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/story/NovelMainView.h"
#include "novel/ui/MenuView.h"

namespace game {

using DispButton = AdvMenuButtonOpenClose::DispButton;

void AdvMenuButtonOpenClose::SetDispButton(DispButton button) {
    if (button == dispButton) return;
    dispButton = button;
    if (m_buttonOpen) m_buttonOpen->SetActive(button == DispButton::Open);
    if (m_buttonClose) m_buttonClose->SetActive(button == DispButton::Close);
}

void AdvMenuButtonOpenClose::Start() {
    SetDispButton(DispButton::Open);
    if (!m_novelMain) return;
    for (engine::GameObject* object : {m_buttonOpen, m_buttonClose}) {
        if (!object) continue;
        m_novelMain->RegistButton(object->GetComponent<engine::ui::Button>());
    }
}

bool AdvMenuButton::IsDispButton(DispButton button) const {
    // The playback view also folds the menu by itself (the back log and hiding close it).
    if (m_openCloseButton && m_animator) {
        // Although const, this changes the button component before answering: if it shows Close
        // but the menu has already folded by itself, it becomes Open here and a following OpenMenu
        // is accepted.
        m_openCloseButton->SetDispButton(m_animator->isOpen() ? DispButton::Close
                                                              : DispButton::Open);
    }
    return m_openCloseButton && m_openCloseButton->dispButton == button;
}

void AdvMenuButton::OpenMenu(std::function<void()> action) {
    if (!IsDispButton(DispButton::Open)) return;
    m_openCloseButton->SetDispButton(DispButton::Close);
    if (m_animator) m_animator->Open();
    StartRoutine(CoWaitAnimation(std::move(action)));
}

void AdvMenuButton::CloseMenu(std::function<void()> action) {
    if (!IsDispButton(DispButton::Close)) return;
    m_openCloseButton->SetDispButton(DispButton::Open);
    if (m_animator) m_animator->Close();
    StartRoutine(CoWaitAnimation(std::move(action)));
}

float AdvMenuButton::Progress() const { return m_animator ? m_animator->progress() : 1.0f; }

bool AdvMenuButton::IsPlayAnimation() const { return Progress() < 1.0f; }

engine::Routine AdvMenuButton::CoWaitAnimation(std::function<void()> action) {
    if (m_animator) {
        co_await engine::NextFrame();
        // The animator is checked again on each poll; if it is cleared during the wait, the wait
        // ends and the callback still runs.
        co_await engine::Until([this] { return !m_animator || Progress() >= 1.0f; });
    }
    if (action) action();
}

void AdvMenuButton::SetActive(bool isActive) {
    engine::GameObject* menu = m_button ? m_button : (m_animator ? &m_animator->root() : nullptr);
    if (!menu || menu->activeSelf() == isActive) return;
    // The fold is finished while the menu is still active, before it is switched off.
    if (!isActive && m_animator && IsPlayAnimation()) m_animator->FinishFold();
    menu->SetActive(isActive);
}

}  // namespace game
