/*
 * Lets the hub's transitions handle a page as one unit, with its position taken from the transform
 * and its alpha and input from a canvas group that Awake finds or creates.
 */
#include "game/hub/OutGameUIPage.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace game {
namespace {

// Goes down through the children recursively; `except` is passed along so that the page's own
// routines keep running.
void StopAll(engine::GameObject& object, const engine::Component* except) {
    for (const auto& component : object.components()) {
        if (component.get() != except) component->StopAllRoutines();
    }
    for (const auto& child : object.children()) StopAll(*child, except);
}

}  // namespace

void OutGameUIPage::Awake() {
    if (!m_canvasGroup) m_canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
    if (!m_canvasGroup) m_canvasGroup = &gameObject().AddComponent<engine::ui::CanvasGroup>();
}

void OutGameUIPage::SetActive(bool active) { gameObject().SetActive(active); }

bool OutGameUIPage::isActive() const { return gameObject().activeSelf(); }

void OutGameUIPage::SetPositionX(float x) {
    engine::Vector2 position = transform().anchoredPosition();
    position.x = x;
    transform().SetAnchoredPosition(position);
}

float OutGameUIPage::positionX() const { return transform().anchoredPosition().x; }

void OutGameUIPage::SetAlpha(float alpha) {
    if (m_canvasGroup) m_canvasGroup->SetAlpha(alpha);
}

// While there is no canvas group the page reads as fully opaque and interactable, and setting
// either value does nothing.
float OutGameUIPage::alpha() const { return m_canvasGroup ? m_canvasGroup->alpha() : 1.0f; }

void OutGameUIPage::SetInteractable(bool interactable) {
    if (m_canvasGroup) m_canvasGroup->SetInteractable(interactable);
}

bool OutGameUIPage::interactable() const {
    return !m_canvasGroup || m_canvasGroup->interactable();
}

void OutGameUIPage::StopPageRoutines() { StopAll(gameObject(), this); }

}  // namespace game
