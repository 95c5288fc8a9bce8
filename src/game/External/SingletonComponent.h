#pragma once

#include <string>

#include "base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeName.h"
#include "game/External/ComponentWithInitSingleton.h"

namespace External {

// One component of type T per run. `instance()` finds it in the loaded scenes on first use (or
// after the stored one is gone) and runs its Initialize() once; a later component of the same
// type destroys itself with "<T> is duplicated" in the log, and the first keeps serving.
template <typename T>
class SingletonComponent : public ComponentWithInitSingleton {
public:
    // Null, with "<T> is nothing" in the log, when no scene holds one.
    static T* instance() {
        if (s_instance) return s_instance;
        engine::SceneManager* scenes = engine::SceneManager::current();
        T* found = scenes ? scenes->FindObjectOfType<T>() : nullptr;
        if (!found) {
            base::Log::Error(engine::TypeName<T>() + " is nothing");
            return nullptr;
        }
        s_instance = found;
        found->InitializeSingleton();
        return s_instance;
    }

    // True when one is stored or can be found, without logging a miss.
    static bool exists() {
        if (s_instance) return true;
        engine::SceneManager* scenes = engine::SceneManager::current();
        return scenes && scenes->FindObjectOfType<T>();
    }

protected:
    void OnCreateSingleton() override {
        if (instance() != static_cast<T*>(this)) {
            base::Log::Error(engine::TypeName<T>() + " is duplicated");
            engine::Component::Destroy(this);
        }
    }

    void OnDestroySingleton() override {
        if (s_instance == static_cast<T*>(this)) s_instance = nullptr;
    }

private:
    static inline T* s_instance = nullptr;
};

// A plain object made on first use with its parameterless constructor.
template <typename T>
class Singleton {
public:
    static T& instance() {
        if (!s_instance) s_instance = new T();
        return *s_instance;
    }
    // Drops the object so the next use makes a fresh one (a new run, or a test).
    static void ResetInstance() {
        delete s_instance;
        s_instance = nullptr;
    }

private:
    static inline T* s_instance = nullptr;
};

}  // namespace External
