#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Routine.h"
#include "game/External/SingletonComponent.h"
#include "game/define/SceneId.h"

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace game {

// Loads and unloads content scenes additively on top of the system scene, one operation at a
// time, and remembers the content scene loaded last. Lives for the whole run (tests reset it
// with ResetInstance between runs).
class SceneController : public External::Singleton<SceneController> {
public:
    using OnLoadEnd = std::function<void(engine::AsyncOperation&)>;

    // A routine: waits for a pending operation, makes the scene's content available, loads the
    // scene additively and ends once it is loaded, then releases the loaded content bundles.
    engine::Routine Load(SceneId sceneId);
    // Starts unloading the scene of that name; logs "Unloaded : …" when done.
    void Unload(SceneId sceneId);
    // Starts unloading the content scene loaded last.
    void UnloadCurrent();
    // Records `sceneId` as the requested scene and starts loading "System" additively;
    // `onLoadEnd` runs when it has loaded. The calling content scene becomes the current one,
    // so that the first switch away from it unloads it.
    void LoadSystem(SceneId sceneId, OnLoadEnd onLoadEnd);
    bool IsExist(SceneId sceneId) const;

    // No pending operation, or the pending one is done.
    bool isDone() const { return !m_asyncOperation || m_asyncOperation->isDone(); }
    // The pending operation's progress; 0 when none.
    float progress() const { return m_asyncOperation ? m_asyncOperation->progress() : 0.0f; }
    bool isRequested() const { return m_requestedSceneId != SceneId::Num; }
    SceneId requestedSceneId() const { return m_requestedSceneId; }
    // The content scene loaded last; null when none is loaded (any more).
    engine::Scene* currentScene() const;
    const std::string& currentSceneName() const { return m_currentSceneName; }

private:
    void StartUnload(const std::string& sceneName);
    void OnLoadCompleted(engine::AsyncOperation& operation);
    static engine::SceneManager* Scenes();

    SceneId m_requestedSceneId = SceneId::Num;
    std::shared_ptr<engine::AsyncOperation> m_asyncOperation;
    std::uint64_t m_loadHandler = 0;
    std::string m_currentSceneName;
};

}  // namespace game
