#pragma once

#include "engine/core/Component.h"

namespace engine {

// The engine's calls into a component's life cycle, in one place so that every path (scene
// build, SetActive, SetEnabled, AddComponent, destruction) keeps the same order and flags.
class ComponentLifecycle {
public:
    // Awake (once), then OnEnable when the component is enabled.
    static void Activate(Component& component);
    // OnDisable if OnEnable ran, and the routines stop (the object went inactive).
    static void Deactivate(Component& component);
    // Start once, before the first Update.
    static void StartIfNeeded(Component& component);
    // OnDisable, OnDestroy; called by the end-of-frame sweep.
    static void Finish(Component& component);
    static void StepRoutines(Component& component, Routine::Phase phase) {
        component.StepRoutines(phase);
    }
    static bool started(const Component& component) { return component.m_started; }
    // Seconds of game time until the first of the component's routines may go on.
    static double RoutinesWakeIn(const Component& component);
};

}  // namespace engine
