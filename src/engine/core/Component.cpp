/*
 * Keeps a component's state flags and routines in step with the hooks it receives.
 * ComponentLifecycle and SetEnabled set each flag before they call its hook, so a hook that calls
 * back in finds the new state. Routines live in slots that are marked stopped first and erased
 * only when no step is running. Destroy just marks the component; Finish later runs the closing
 * hooks.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "base/Log.h"
#include "engine/core/ComponentLifecycle.h"
#include "engine/core/FrameSchedule.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

namespace engine {

Component::~Component() = default;

RectTransform& Component::transform() const { return m_gameObject->transform(); }

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_awoken && !m_destroyed && m_gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    FrameSchedule::MarkDirty();
    // Before Awake, or on an inactive object, only the flag changes; Activate reads it later and
    // calls OnEnable then.
    if (m_destroyed || !m_awoken || !m_gameObject->activeInHierarchy()) return;
    if (enabled && !m_enabledCalled) {
        m_enabledCalled = true;
        OnEnable();
    } else if (!enabled && m_enabledCalled) {
        m_enabledCalled = false;
        OnDisable();
    }
}

std::uint64_t Component::StartRoutine(Routine routine) {
    if (!routine.valid()) return 0;
    if (m_destroyed || !m_gameObject->activeInHierarchy()) {
        base::Log::Warning("Routine not started: " + m_gameObject->name() + " is inactive");
        return 0;
    }
    // The first id is 1, which leaves 0 free to mean that nothing is running.
    const std::uint64_t id = ++m_nextRoutineId;
    m_routines.push_back(std::make_unique<RoutineSlot>(RoutineSlot{id, std::move(routine)}));
    // The slot has its own allocation, so this pointer stays good when a nested StartRoutine grows
    // the vector.
    RoutineSlot* slot = m_routines.back().get();
    // The first step runs now and may stop this component's routines (its own included):
    // stopped slots are only marked until it returns, so its frame is not freed under it.
    const bool outer = !m_stepping;
    m_stepping = true;
    slot->routine.Begin();
    // Read before the erase below, which may free the slot.
    const bool finished = slot->stopped || slot->routine.isDone();
    if (outer) {
        m_stepping = false;
        std::erase_if(m_routines, [](const auto& s) { return s->stopped || s->routine.isDone(); });
    }
    return finished ? 0 : id;
}

void Component::StopRoutine(std::uint64_t id) {
    for (auto& slot : m_routines) {
        if (slot->id == id) slot->stopped = true;
    }
    // A routine may stop itself; its frame is freed once the step that runs it returns.
    if (!m_stepping) std::erase_if(m_routines, [](const auto& s) { return s->stopped; });
}

void Component::StopAllRoutines() {
    for (auto& slot : m_routines) slot->stopped = true;
    if (!m_stepping) m_routines.clear();
}

bool Component::isRoutineRunning(std::uint64_t id) const {
    return std::any_of(m_routines.begin(), m_routines.end(), [id](const auto& s) {
        return s->id == id && !s->stopped && !s->routine.isDone();
    });
}

void Component::StepRoutines(Routine::Phase phase) {
    if (m_routines.empty()) return;
    const bool outer = !m_stepping;
    m_stepping = true;
    // Index loop: a routine may start new ones, which join from the next frame's step.
    const size_t count = m_routines.size();
    for (size_t i = 0; i < count && i < m_routines.size(); ++i) {
        RoutineSlot& slot = *m_routines[i];
        // A routine stepped earlier in this pass may have stopped this one or destroyed the
        // component.
        if (slot.stopped || m_destroyed) continue;
        slot.routine.Step(phase);
    }
    if (outer) {
        m_stepping = false;
        std::erase_if(m_routines, [](const auto& s) { return s->stopped || s->routine.isDone(); });
    }
}

void Component::Destroy(Component* component) {
    if (!component || component->m_destroyed) return;
    // From here isActiveAndEnabled is false, but OnDisable and OnDestroy wait for Finish.
    component->m_destroyed = true;
    component->StopAllRoutines();
    FrameSchedule::MarkDirty();
}

std::string Component::typeName() const { return TypeName(typeid(*this)); }

void ComponentLifecycle::Activate(Component& c) {
    if (c.m_destroyed) return;
    if (!c.m_awoken) {
        c.m_awoken = true;
        c.Awake();
    }
    // Awake may have disabled or destroyed the component or switched its object off, so the state
    // is read after it. Awake may also have toggled SetEnabled and so run OnEnable already;
    // m_enabledCalled prevents a second call.
    if (c.m_enabled && !c.m_enabledCalled && !c.m_destroyed &&
        c.m_gameObject->activeInHierarchy()) {
        c.m_enabledCalled = true;
        c.OnEnable();
    }
}

void ComponentLifecycle::Deactivate(Component& c) {
    if (c.m_enabledCalled) {
        c.m_enabledCalled = false;
        c.OnDisable();
    }
    c.StopAllRoutines();
}

double ComponentLifecycle::RoutinesWakeIn(const Component& c) {
    // Infinity stands when no routine is waiting; with waits of 2 and 0.5 seconds the result is
    // 0.5.
    double wake = std::numeric_limits<double>::infinity();
    for (const auto& slot : c.m_routines) {
        if (!slot->stopped) wake = std::min(wake, slot->routine.secondsToWake());
    }
    return wake;
}

void ComponentLifecycle::StartIfNeeded(Component& c) {
    if (c.m_started || !c.isActiveAndEnabled()) return;
    c.m_started = true;
    c.Start();
}

void ComponentLifecycle::Finish(Component& c) {
    // Destroying an object does not mark its components, so the mark is set here for them.
    c.m_destroyed = true;
    c.StopAllRoutines();
    if (c.m_enabledCalled) {
        c.m_enabledCalled = false;
        c.OnDisable();
    }
    // A component that never woke gets no OnDestroy, and clearing the flag keeps a repeated call
    // from running it twice.
    if (c.m_awoken) {
        c.m_awoken = false;
        c.OnDestroy();
    }
}

}  // namespace engine
