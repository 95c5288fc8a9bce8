#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class RectTransform;
class Transform;

// A piece of behaviour on a game object. The engine calls the life-cycle hooks:
// Awake once when the object is first active (after a scene builder has set the fields),
// OnEnable/OnDisable as the component becomes active and enabled or stops being so, Start once
// before its first Update, Update and LateUpdate every frame while active and enabled,
// OnDestroy once when destroyed (at the end of the frame of Destroy). Owned by its GameObject.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *m_gameObject; }
    RectTransform& transform() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, awake, not destroyed, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return m_destroyed; }

    // Runs the routine at once up to its first wait, then once a frame while the object is
    // active. Returns an id for StopRoutine; 0 when the routine ended at once or the object is
    // inactive (which logs a warning, as nothing would ever step it).
    std::uint64_t StartRoutine(Routine routine);
    void StopRoutine(std::uint64_t id);
    void StopAllRoutines();
    bool isRoutineRunning(std::uint64_t id) const;

    // Marks the component; the end of the frame calls OnDestroy and frees it.
    static void Destroy(Component* component);

    // Called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}

    // A readable type name for logs ("Fade", "UserDataManager").
    virtual std::string typeName() const;

private:
    friend class GameObject;
    friend class ComponentLifecycle;

    struct RoutineSlot {
        std::uint64_t id;
        Routine routine;
        bool stopped = false;
    };

    void StepRoutines(Routine::Phase phase);

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool m_destroyed = false;
    bool m_stepping = false;
    std::vector<std::unique_ptr<RoutineSlot>> m_routines;
    std::uint64_t m_nextRoutineId = 0;
};

}  // namespace engine
