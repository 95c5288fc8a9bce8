/*
 * Turns two pointers held on the picture into a scaling routine. The trigger's down and up events
 * fill a shared pointer list, Update refreshes it and starts the pinch routine at a count of two,
 * and LateUpdate ends the list's frame. Disabling or pausing stops the routine and empties the
 * list.
 */
#include "game/hub/ARImageTouchControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "game/hub/ImageTouchControl.h"
#include "game/hub/PinchScale.h"

namespace game {

using Trigger = engine::ui::EventTrigger;

void ARImageTouchControl::Start() {
    if (!m_target) m_target = gameObject().GetComponent<engine::ui::Graphic>();
    if (!m_trigger) m_trigger = gameObject().GetComponent<Trigger>();
    if (!m_trigger) m_trigger = &gameObject().AddComponent<Trigger>();
    m_trigger->AddListener(Trigger::EventType::PointerDown,
                           [this](engine::ui::PointerEventData& data) { m_pointers.Add(data); });
    m_trigger->AddListener(
        Trigger::EventType::PointerUp,
        [this](engine::ui::PointerEventData& data) { m_pointers.Remove(data.pointerId); });
}

void ARImageTouchControl::Update() {
    m_pointers.Refresh();
    // An id of 0 means none was started. The id stays set after a routine ends by itself, so the
    // running check is what lets the next pinch start.
    const bool running = m_coScaling != 0 && isRoutineRunning(m_coScaling);
    if (!running && touchMeCount() == 2) m_coScaling = StartRoutine(CoScaling());
}

void ARImageTouchControl::StopScaling() {
    if (m_coScaling != 0) StopRoutine(m_coScaling);
    m_coScaling = 0;
    // A release missed while disabled or paused can't leave its pointer counted.
    m_pointers.Clear();
}

void ARImageTouchControl::OnDisable() { StopScaling(); }

void ARImageTouchControl::OnApplicationPause(bool paused) {
    if (paused) StopScaling();
}

engine::Routine ARImageTouchControl::CoScaling() {
    return PinchScale::CoFollow({MinScale, MaxScale, true}, transform(), m_pointers,
                                ImageTouchControl::GestureDelay);
}

}  // namespace game
