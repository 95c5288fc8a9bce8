/*
 * Runs scene loads and unloads as asynchronous operations, with m_asyncOperation as the shared
 * record of the one in progress. Load waits on that record before starting its own operation, and
 * OnLoadCompleted clears it and notes the new current scene. Unload and LoadSystem leave their
 * finished operation in place, which isDone() also counts as done.
 */
#include "game/system/SceneController.h"

#include <sstream>

#include "base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/bundles/ResourceLoader.h"

namespace game {
namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

// "<prefix>Scenes/Boot, isLoaded = True, IsValid() = True, progress = 1"
std::string OperationLine(const char* prefix, const engine::Scene* scene,
                          const engine::AsyncOperation& operation) {
    std::ostringstream line;
    // Without a scene the path is built from the operation's name, and both flags print False
    // without touching the null pointer.
    line << prefix << (scene ? scene->path() : "Scenes/" + operation.sceneName())
         << ", isLoaded = " << BoolText(scene && scene->isLoaded())
         << ", IsValid() = " << BoolText(scene && scene->IsValid())
         << ", progress = " << operation.progress();
    return line.str();
}

}  // namespace

engine::SceneManager* SceneController::Scenes() { return engine::SceneManager::current(); }

engine::Routine SceneController::Load(SceneId sceneId) {
    // Queues behind whatever is pending, so the assignment to m_asyncOperation below does not
    // replace an operation still running.
    co_await engine::While([this] { return !isDone(); });

    const std::string name(SceneName(sceneId));
    // Brings in the bundle of a scene listed in the asset path table before the scene itself is
    // loaded.
    co_await ResourceLoader::LoadSceneAsync(name, LoadSceneMode::Additive, nullptr, nullptr, false);

    m_requestedSceneId = sceneId;
    engine::SceneManager* scenes = Scenes();
    m_asyncOperation = scenes ? scenes->LoadSceneAsync(name) : nullptr;
    // On failure m_asyncOperation stays null, so isDone() is true and a later Load is not held up.
    if (!m_asyncOperation) {
        base::Log::Error("SceneController.Load - " + name + " couldn't be loaded");
        co_return;
    }
    m_loadHandler = m_asyncOperation->completed.Add(
        [this](engine::AsyncOperation& operation) { OnLoadCompleted(operation); });

    co_await engine::Until([this] { return isDone(); });
    ResourceLoader::instance().UnloadAllLoadedBundles();
}

void SceneController::OnLoadCompleted(engine::AsyncOperation& operation) {
    ResourceLoader::instance().UnloadAllLoadedBundles();
    engine::SceneManager* scenes = Scenes();
    engine::Scene* scene = scenes ? scenes->GetSceneByName(operation.sceneName()) : nullptr;
    if (scene) m_currentSceneName = scene->name();
    base::Log::Info(OperationLine("Loaded : ", scene, operation));
    // Detach before the reset below: this controller may hold the last share of the operation, so
    // nothing may touch it afterwards.
    operation.completed.Remove(m_loadHandler);
    m_asyncOperation.reset();
}

void SceneController::Unload(SceneId sceneId) { StartUnload(std::string(SceneName(sceneId))); }

void SceneController::UnloadCurrent() {
    if (m_currentSceneName.empty()) {
        base::Log::Warning("SceneController.UnloadCurrent - no content scene is loaded");
        return;
    }
    // The name is kept after the unload; currentScene() looks it up again and so gives null once
    // the scene is gone.
    StartUnload(m_currentSceneName);
}

void SceneController::StartUnload(const std::string& sceneName) {
    engine::SceneManager* scenes = Scenes();
    // Looked up before the unload starts, because the handler needs the scene for its log line.
    engine::Scene* scene = scenes ? scenes->GetSceneByName(sceneName) : nullptr;
    auto operation = scenes ? scenes->UnloadSceneAsync(sceneName) : nullptr;
    if (!operation) {
        base::Log::Warning("SceneController - " + sceneName + " is not loaded");
        return;
    }
    m_asyncOperation = operation;
    // The scene object outlives the frame its unload completes in, so the handler may read it.
    auto handler = std::make_shared<std::uint64_t>(0);
    *handler = operation->completed.Add([scene, handler](engine::AsyncOperation& done) {
        base::Log::Info(OperationLine("Unloaded : ", scene, done));
        done.completed.Remove(*handler);
    });
}

void SceneController::LoadSystem(SceneId sceneId, OnLoadEnd onLoadEnd) {
    m_requestedSceneId = sceneId;
    engine::SceneManager* scenes = Scenes();
    if (!scenes) return;
    // Adopts the calling scene only if no name is recorded yet and the scene really exists, so
    // UnloadCurrent has something to unload later.
    if (m_currentSceneName.empty() && IsExist(sceneId)) {
        m_currentSceneName = std::string(SceneName(sceneId));
    }
    m_asyncOperation = scenes->LoadSceneAsync(SceneName(SceneId::System));
    // An empty std::function would throw when called, so no handler is attached for it.
    if (!m_asyncOperation || !onLoadEnd) return;
    // The handler runs once and detaches itself.
    auto handler = std::make_shared<std::uint64_t>(0);
    *handler = m_asyncOperation->completed.Add(
        [onLoadEnd = std::move(onLoadEnd), handler](engine::AsyncOperation& done) {
            done.completed.Remove(*handler);
            onLoadEnd(done);
        });
}

bool SceneController::IsExist(SceneId sceneId) const {
    engine::SceneManager* scenes = Scenes();
    return scenes && scenes->GetSceneByName(SceneName(sceneId)) != nullptr;
}

engine::Scene* SceneController::currentScene() const {
    engine::SceneManager* scenes = Scenes();
    if (!scenes || m_currentSceneName.empty()) return nullptr;
    return scenes->GetSceneByName(m_currentSceneName);
}

}  // namespace game
