#pragma once

#include "engine/core/Component.h"

namespace External {

// Base of every manager component: a one-time Initialize() run on first use, and a creation
// hook that the singleton template fills. Derived managers put their own wake-up code in
// OnAwake and their tear-down in OnRelease, since Awake and OnDestroy belong to the pattern.
class ComponentWithInitSingleton : public engine::Component {
public:
    // Runs Initialize() the first time only.
    void InitializeSingleton();
    bool isInitialized() const { return m_initialized; }

protected:
    virtual void OnCreateSingleton() {}
    virtual void Initialize() {}
    virtual void OnAwake() {}
    virtual void OnDestroySingleton() {}
    virtual void OnRelease() {}

    void Awake() final;
    void OnDestroy() final;

    bool m_initialized = false;
};

}  // namespace External
