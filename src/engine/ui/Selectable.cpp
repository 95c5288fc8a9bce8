/*
 * Turns pointer events and interactability into a state, and the state into a tint on the target
 * graphic. The pointer handlers only record flags and call ApplyTint, which picks the colour and
 * either sets it at once or starts a fade; Update then advances that fade. Update also calls
 * ApplyTint itself, so a change of interactability shows up without an event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/FrameSchedule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {
namespace {

Color Multiply(Color color, float factor) {
    return {Clamp01(color.r * factor), Clamp01(color.g * factor), Clamp01(color.b * factor),
            Clamp01(color.a * factor)};
}

Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

bool Selectable::IsInteractable() const {
    return m_interactable && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::State Selectable::currentState() const {
    // The order is the priority: disabled hides a press, and a press hides the highlight, even
    // after the pointer has left.
    if (!IsInteractable()) return State::Disabled;
    if (m_pointerDown) return State::Pressed;
    if (m_pointerInside) return State::Highlighted;
    return State::Normal;
}

void Selectable::OnPointerDown(PointerEventData& /*data*/) {
    m_pointerDown = true;
    ApplyTint(false);
}
void Selectable::OnPointerUp(PointerEventData& /*data*/) {
    m_pointerDown = false;
    ApplyTint(false);
}
void Selectable::OnPointerEnter(PointerEventData& /*data*/) {
    m_pointerInside = true;
    ApplyTint(false);
}
void Selectable::OnPointerExit(PointerEventData& /*data*/) {
    m_pointerInside = false;
    ApplyTint(false);
}

void Selectable::Awake() {
    if (!m_targetGraphic) m_targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTint(true); }

void Selectable::OnDisable() {
    // Forget the pointer, or the control could come back highlighted or pressed when enabled
    // again.
    m_pointerInside = false;
    m_pointerDown = false;
    ApplyTint(true);
}

void Selectable::Update() {
    // Canvas groups change without telling us; follow them.
    ApplyTint(false);
    if (!m_targetGraphic || m_fadeElapsed >= m_colors.fadeDuration) return;
    m_fadeElapsed += Time::unscaledDeltaTime();
    const float t = m_colors.fadeDuration > 0 ? Clamp01(m_fadeElapsed / m_colors.fadeDuration) : 1;
    m_targetGraphic->SetTint(Mix(m_fadeFrom, m_fadeTo, t));
    // Ask for another frame only while the fade is unfinished, so a settled control lets the
    // screen rest.
    if (m_fadeElapsed < m_colors.fadeDuration) FrameSchedule::RequestFrame();
}

void Selectable::ApplyTint(bool instant) {
    Color target = m_colors.normal;
    switch (currentState()) {
        case State::Highlighted:
            target = m_colors.highlighted;
            break;
        case State::Pressed:
            target = m_colors.pressed;
            break;
        case State::Disabled:
            target = m_colors.disabled;
            break;
        case State::Normal:
        case State::Num:
            break;
    }
    target = Multiply(target, m_colors.colorMultiplier);
    // Update comes here every frame; without this return the fade would restart each time and
    // never finish.
    if (!instant && target == m_fadeTo) return;
    m_fadeTo = target;
    if (!m_targetGraphic) return;
    if (instant || m_colors.fadeDuration <= 0) {
        m_targetGraphic->SetTint(target);
        // Marks the fade as finished, so Update does not carry on with an older one.
        m_fadeElapsed = m_colors.fadeDuration;
        return;
    }
    // Starting from the tint on screen avoids a jump when one fade interrupts another.
    m_fadeFrom = m_targetGraphic->tint();
    m_fadeElapsed = 0;
}

}  // namespace engine::ui
