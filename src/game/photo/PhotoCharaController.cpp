/*
 * Switches the character picture between its modes by the number of touches on it, and keeps the
 * frame image laid over it. Initialize fetches the touch control, and Update polls it and calls
 * SetMode, which sets the frame, the brightness slider and the gesture switches together. Leaving
 * Edit hides the frame through a delayed routine, whose id in m_hideFrame lets a new edit cancel
 * it.
 */
#include "game/photo/PhotoCharaController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/hub/ImageTouchControl.h"
#include "game/photo/PhotoShoot.h"
#include "game/photo/SliderValueToLuminance.h"
#include "game/photo/UIPlaceUiPhoto.h"

namespace game {

void PhotoCharaController::Initialize() {
    if (m_uiPlace && m_uiPlace->charaImage) {
        m_touch = m_uiPlace->charaImage->gameObject().GetComponent<ImageTouchControl>();
    }
    CopyRectTransform();
    if (m_uiPlace && m_uiPlace->frameImage) m_uiPlace->frameImage->gameObject().SetActive(false);
    SetMode(Mode::Normal);
}

void PhotoCharaController::SetMode(Mode mode) {
    m_mode = mode;
    engine::GameObject* frame =
        m_uiPlace && m_uiPlace->frameImage ? &m_uiPlace->frameImage->gameObject() : nullptr;
    if (mode == Mode::Edit) {
        // Without this, a hide left over from the last edit would take the frame away in the
        // middle of the new one.
        if (m_hideFrame != 0) StopRoutine(m_hideFrame);
        m_hideFrame = 0;
        if (frame) frame->SetActive(true);
    } else if (frame && frame->activeSelf() &&
               (m_hideFrame == 0 || !isRoutineRunning(m_hideFrame))) {
        // A hide already counting down is kept, so setting Normal again does not prolong the
        // frame's stay.
        m_hideFrame = StartRoutine(CoHideFrame());
    }
    // Read only here, so the slider follows a change of the shooting state at the next SetMode
    // call.
    const bool shooting = m_photoShoot && m_photoShoot->isShooting();
    if (m_uiPlace && m_uiPlace->luminanceSlider) {
        m_uiPlace->luminanceSlider->gameObject().SetActive(shooting);
    }
    if (m_touch) {
        const bool editing = mode == Mode::Edit;
        m_touch->isEnabledTranslate = editing;
        m_touch->isEnabledScaling = editing;
        m_touch->isEnabledRotation = editing;
        m_touch->isEnabledContinuousTouch = editing;
        m_touch->isEnabledLongTouch = false;
    }
}

engine::Routine PhotoCharaController::CoHideFrame() {
    co_await engine::Seconds(m_frameAutoHideTime);
    if (m_uiPlace && m_uiPlace->frameImage) m_uiPlace->frameImage->gameObject().SetActive(false);
}

void PhotoCharaController::Update() {
    if (!m_touch || !m_photoShoot) return;
    // Editing starts only while shooting, but ends as soon as no touch is left, whether or not
    // shooting goes on.
    if (m_mode == Mode::Normal && m_photoShoot->isShooting() && m_touch->touchMeCount() > 0) {
        SetMode(Mode::Edit);
    } else if (m_mode == Mode::Edit && m_touch->touchMeCount() == 0) {
        SetMode(Mode::Normal);
    }
}

void PhotoCharaController::LateUpdate() { CopyRectTransform(); }

void PhotoCharaController::CopyRectTransform() {
    if (!m_uiPlace || !m_uiPlace->frameImage || !m_uiPlace->charaImage) return;
    const engine::RectTransform& from = m_uiPlace->charaImage->transform();
    engine::RectTransform& to = m_uiPlace->frameImage->transform();
    to.SetAnchors(from.anchorMin(), from.anchorMax());
    to.SetPivot(from.pivot());
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    to.SetSizeDelta(from.sizeDelta());
}

}  // namespace game
