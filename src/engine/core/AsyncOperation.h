#pragma once

#include <string>

#include "engine/core/Event.h"

namespace engine {

// A scene load or unload in progress. It completes on a later frame than the one it was asked
// for; `completed` runs on the main thread in the frame it becomes done.
class AsyncOperation {
public:
    enum class Kind { Load, Unload, Num };

    AsyncOperation(Kind kind, std::string sceneName) : m_kind(kind), m_sceneName(sceneName) {}
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    Kind kind() const { return m_kind; }
    const std::string& sceneName() const { return m_sceneName; }
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }

    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;

    Kind m_kind;
    std::string m_sceneName;
    float m_progress = 0.0f;
    bool m_done = false;
    int m_steps = 0;
};

}  // namespace engine
