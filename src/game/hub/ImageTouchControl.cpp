/*
 * Turns pointer events on one picture into dragging, pinching, twisting, long touches and counted
 * taps. The trigger's down and up events fill one pointer list; Update refreshes it and starts a
 * gesture's coroutine when its switch is on, the finger count fits and it is not already running.
 * The coroutine then ends by itself when the fingers or its time window say so, or is stopped when
 * its switch goes off. Two flags link the coroutines: a fast drag cancels the long touch, and a
 * held long touch keeps a new tap window from opening.
 */
#include "game/hub/ImageTouchControl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "game/hub/PinchScale.h"

namespace game {
namespace {

using Trigger = engine::ui::EventTrigger;

// Degrees in (-180, 180], so a twist across the line's turning point is a small step.
float WrapDegrees(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees <= -180.0f) degrees += 360.0f;
    // A twist from 179° to -179° has a raw difference of -358°, which comes out here as 2°.
    return degrees;
}

}  // namespace

int ImageTouchControl::touchCount() const {
    const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    return events ? events->pressedPointerCount() : 0;
}

void ImageTouchControl::Start() {
    if (!m_target) m_target = gameObject().GetComponent<engine::ui::Graphic>();
    m_trigger = &gameObject().AddComponent<Trigger>();
    m_trigger->AddListener(Trigger::EventType::PointerDown,
                           [this](engine::ui::PointerEventData& data) { OnPointerDown(data); });
    m_trigger->AddListener(Trigger::EventType::PointerUp,
                           [this](engine::ui::PointerEventData& data) { OnPointerUp(data); });
    m_initPosition = transform().localPosition();
    m_initRotation = transform().localRotation();
    m_initScale = transform().localScale();
    m_started = true;
}

void ImageTouchControl::ResetTransform() {
    // Before Start the saved pose holds only the fields' defaults, and writing it would overwrite
    // where the picture was placed.
    if (!m_started) return;
    transform().SetLocalPosition(m_initPosition);
    transform().SetLocalRotation(m_initRotation);
    transform().SetLocalScale(m_initScale);
}

void ImageTouchControl::OnPointerUp(const engine::ui::PointerEventData& data) {
    m_pointers.Remove(data.pointerId);
}

std::optional<engine::Vector2> ImageTouchControl::GetTouchPosition(int touchIndex) {
    const std::optional<engine::Vector2> screen = m_pointers.ScreenPosition(touchIndex);
    if (!screen) return std::nullopt;
    auto* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    // Without a canvas the result stays in screen pixels instead of canvas units.
    if (!canvas) return *screen;
    if (!m_canvasRectTransform) m_canvasRectTransform = &canvas->transform();
    return m_canvasRectTransform->worldToLocal().Apply(canvas->ScreenToWorld(*screen));
}

// Fingers at (100, 0) and (-100, 0) give atan2(0, 200) = 0°; a quarter turn counter-clockwise
// makes that 90°.
float ImageTouchControl::GetDegree() const {
    const auto p0 = m_pointers.ScreenPosition(0);
    const auto p1 = m_pointers.ScreenPosition(1);
    if (!p0 || !p1) return 0.0f;
    return std::atan2(p0->y - p1->y, p0->x - p1->x) * 57.29578f;
}

float ImageTouchControl::ScreenDistance() const { return m_pointers.FirstTwoDistance(); }

// Zeroes the caller's id, 0 meaning no routine, so a second Stop does nothing.
void ImageTouchControl::Stop(std::uint64_t& routine) {
    if (routine != 0) StopRoutine(routine);
    routine = 0;
}

void ImageTouchControl::Update() {
    m_pointers.Refresh();
    const int count = touchMeCount();
    if (isEnabledTranslate && !IsRunning(m_coTranslate) && count == 1) {
        // A routine that ended by itself leaves its old id here; IsRunning asks the engine about
        // that id, so the gesture can start again.
        m_coTranslate = StartRoutine(CoTranslate());
    } else if (!isEnabledTranslate && IsRunning(m_coTranslate)) {
        Stop(m_coTranslate);
        // The stopped coroutine never reaches its own last line, and a flag left set would cancel
        // the next long touch.
        m_isSkipLongTouchCheck = false;
    }
    if (isEnabledScaling && !IsRunning(m_coScaling) && count == 2) {
        m_coScaling = StartRoutine(CoScaling());
    } else if (!isEnabledScaling && IsRunning(m_coScaling)) {
        Stop(m_coScaling);
    }
    if (isEnabledRotation && !IsRunning(m_coRotation) && count == 2) {
        m_coRotation = StartRoutine(CoRotation());
    } else if (!isEnabledRotation && IsRunning(m_coRotation)) {
        Stop(m_coRotation);
    }
    if (isEnabledLongTouch && !IsRunning(m_coLongTouch) && count == 1) {
        m_coLongTouch = StartRoutine(CoLongTouch());
    } else if (!isEnabledLongTouch && IsRunning(m_coLongTouch)) {
        Stop(m_coLongTouch);
        m_isSkipLongTouchCheck = false;
        m_isLongTouchMe = false;
        m_isLongTouchMeHold = false;
    }
    // A tap window that closes with the finger still down opens again on the next Update and
    // counts another tap; a held long touch blocks that.
    if (isEnabledContinuousTouch && !IsRunning(m_coContinuousTouch) && count == 1 &&
        !m_isLongTouchMeHold) {
        m_coContinuousTouch = StartRoutine(CoContinuousTouch());
    } else if (!isEnabledContinuousTouch && IsRunning(m_coContinuousTouch)) {
        Stop(m_coContinuousTouch);
        m_continuousTouchMeCount = 0;
    }
}

void ImageTouchControl::LateUpdate() { m_pointers.EndFrame(); }

void ImageTouchControl::StopEverything() {
    Stop(m_coTranslate);
    Stop(m_coScaling);
    Stop(m_coRotation);
    Stop(m_coLongTouch);
    Stop(m_coContinuousTouch);
    m_pointers.Clear();
    m_isSkipLongTouchCheck = false;
    m_isLongTouchMe = false;
    m_isLongTouchMeHold = false;
    m_continuousTouchMeCount = 0;
}

// Touches do not survive a disable or a trip to the background: their ups may never come.
// The gestures start again from the switches once fingers are back.
void ImageTouchControl::OnDisable() { StopEverything(); }

void ImageTouchControl::OnApplicationPause(bool paused) {
    if (paused) StopEverything();
}

engine::Routine ImageTouchControl::CoTranslate() {
    // Taken before the delay, so movement during those 0.1 s is not lost: a finger that went 12
    // units meanwhile moves the picture 12 units in the first step.
    std::optional<engine::Vector2> p = GetTouchPosition(0);
    co_await engine::Seconds(GestureDelay);
    while (touchMeCount() == 1) {
        const std::optional<engine::Vector2> q = GetTouchPosition(0);
        if (p && q) {
            const engine::Vector2 step = *q - *p;
            const engine::Vector3 position = transform().localPosition();
            transform().SetLocalPosition({position.x + step.x, position.y + step.y, position.z});
            // Only a running drag measures movement, so with isEnabledTranslate off a moving
            // finger can still become a long touch.
            if (!m_isSkipLongTouchCheck && step.length() > LongTouchMoveLimit) {
                m_isSkipLongTouchCheck = true;
            }
        }
        p = q;
        co_await engine::NextFrame();
    }
    m_isSkipLongTouchCheck = false;
}

engine::Routine ImageTouchControl::CoScaling() {
    return PinchScale::CoFollow({MinScale, MaxScale, false}, transform(), m_pointers, GestureDelay);
}

engine::Routine ImageTouchControl::CoRotation() {
    // A line between fingers at one spot has no direction: such frames turn nothing.
    constexpr float MinFingerDistance = 0.5f;
    std::optional<float> previous;
    if (ScreenDistance() >= MinFingerDistance) previous = GetDegree();
    co_await engine::Seconds(GestureDelay);
    while (touchMeCount() == 2) {
        if (ScreenDistance() < MinFingerDistance) {
            // Forgetting the old angle makes the next frame with a usable line only record a new
            // one, instead of turning the picture by the whole jump.
            previous.reset();
        } else {
            const float angle = GetDegree();
            if (previous) {
                transform().SetLocalRotation(transform().localRotation() +
                                             WrapDegrees(angle - *previous));
            }
            previous = angle;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine ImageTouchControl::CoLongTouch() {
    float held = 0.0f;
    while (touchMeCount() == 1 && !m_isSkipLongTouchCheck) {
        held += engine::Time::deltaTime();
        if (held >= LongTouchTime) {
            // Set for a single frame: the loop is left after the next resume and the flag cleared
            // below, while the hold flag stays until release.
            m_isLongTouchMe = true;
            m_isLongTouchMeHold = true;
            co_await engine::NextFrame();
            break;
        }
        m_isLongTouchMe = false;
        m_isLongTouchMeHold = false;
        co_await engine::NextFrame();
    }
    m_isSkipLongTouchCheck = false;
    m_isLongTouchMe = false;
    // Staying alive until every finger is up keeps Update from starting a second long touch under
    // the same finger.
    co_await engine::Until([this] { return touchMeCount() == 0; });
    m_isLongTouchMeHold = false;
}

engine::Routine ImageTouchControl::CoContinuousTouch() {
    float elapsed = 0.0f;
    float tapTime = 0.0f;
    bool waitingForRelease = false;
    while (true) {
        co_await engine::EndOfFrame();
        elapsed += engine::Time::deltaTime();
        if (touchMeCount() == 1 && !waitingForRelease) {
            ++m_continuousTouchMeCount;
            waitingForRelease = true;
            // The window runs from the latest finger down, not from its release: taps begun at 0,
            // 0.2 and 0.4 s count to 3, and the count drops to 0 at about 0.7 s.
            tapTime = elapsed;
        } else if (touchMeCount() == 0 && waitingForRelease) {
            waitingForRelease = false;
        }
        if (elapsed - tapTime >= ContinuousTouchIntervalTime) {
            m_continuousTouchMeCount = 0;
            co_return;
        }
    }
}

}  // namespace game
