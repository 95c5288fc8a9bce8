#include "game/External/ComponentWithInitSingleton.h"

namespace External {

void ComponentWithInitSingleton::InitializeSingleton() {
    if (m_initialized) return;
    // Set first: Initialize may reach this manager's instance again.
    m_initialized = true;
    Initialize();
}

void ComponentWithInitSingleton::Awake() {
    OnCreateSingleton();
    if (!isDestroyed()) OnAwake();
}

void ComponentWithInitSingleton::OnDestroy() {
    OnDestroySingleton();
    OnRelease();
}

}  // namespace External
