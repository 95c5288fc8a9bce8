/*
 * Turns scene names into loaded scenes through registered builders and takes them down again.
 * Asynchronous requests queue up as operations: Step, at the start of a frame, moves each one on,
 * and the second advance does the work. An unloaded scene turns invalid at once, which hides it
 * from lookups by name, but its Scene object stays until Sweep at the end of the frame.
 */
#include "engine/core/SceneManager.h"

#include "base/Log.h"
#include "engine/core/DetachThenFree.h"
#include "engine/core/FrameSchedule.h"

namespace engine {

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() {
    // Runs while s_current is still set, so end handlers can still reach this manager through
    // current().
    UnloadAll();
    if (s_current == this) s_current = nullptr;
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
    // Registering a name again replaces its builder; scenes already loaded stay as they are.
    m_builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return m_builders.find(name) != m_builders.end();
}

std::vector<std::string> SceneManager::registeredNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : m_builders) names.push_back(name);
    return names;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!IsRegistered(name)) {
        base::Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no such scene");
        return nullptr;
    }
    auto operation =
        std::make_shared<AsyncOperation>(AsyncOperation::Kind::Load, std::string(name));
    // The queue shares ownership, so the operation goes on even if the caller drops the returned
    // pointer. Requests aren't merged: asking twice for a name loads two scenes.
    m_pending.push_back(operation);
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    // Only the state at the time of the request is checked; Advance looks the scene up again.
    if (!GetSceneByName(name)) return nullptr;
    auto operation =
        std::make_shared<AsyncOperation>(AsyncOperation::Kind::Unload, std::string(name));
    m_pending.push_back(operation);
    return operation;
}

Scene* SceneManager::LoadSceneImmediately(std::string_view name) {
    if (!IsRegistered(name)) {
        base::Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no such scene");
        return nullptr;
    }
    return Build(std::string(name));
}

Scene* SceneManager::Build(const std::string& name) {
    m_scenes.push_back(std::make_unique<Scene>(name));
    // Taken before the builder runs, since a nested load may grow m_scenes and move its elements;
    // the Scene itself stays where it is.
    Scene* scene = m_scenes.back().get();
    scene->BeginBuild();
    // The name must be registered, as both load paths check: operator[] would insert an empty
    // builder for an unknown one, and calling that throws.
    m_builders[name](*scene);
    scene->EndBuild();
    return scene;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : m_scenes) {
        if (scene->name() == name && scene->IsValid()) return scene.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::scenes() const {
    std::vector<Scene*> result;
    for (const auto& scene : m_scenes) result.push_back(scene.get());
    return result;
}

GameObject* SceneManager::FindObject(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view sceneName = path.substr(0, slash);
    for (const auto& scene : m_scenes) {
        if (scene->name() != sceneName || !scene->IsValid()) continue;
        // A scene name alone names no object.
        if (slash == std::string_view::npos) return nullptr;
        if (GameObject* found = scene->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void SceneManager::VisitComponents(bool includeInactive,
                                   const std::function<bool(Component&)>& visit) const {
    bool keepGoing = true;
    for (size_t i = 0; i < m_scenes.size() && keepGoing; ++i) {
        m_scenes[i]->VisitComponents(includeInactive, [&](Component& component) {
            keepGoing = visit(component);
            return keepGoing;
        });
    }
}

void SceneManager::Step() {
    // Operations asked for during this step wait for the next frame.
    auto pending = m_pending;
    // Walks a copy because a completion handler may add to m_pending.
    for (auto& operation : pending) Advance(*operation);
    std::erase_if(m_pending, [](const auto& operation) { return operation->isDone(); });
}

void SceneManager::Advance(AsyncOperation& operation) {
    ++operation.m_steps;
    // A load asked for during frame 5 shows 0.5 in frame 6 and is built in frame 7.
    if (operation.m_steps == 1) {
        // The frame after the request: the work is under way.
        operation.m_progress = 0.5f;
        return;
    }
    if (operation.kind() == AsyncOperation::Kind::Load) {
        Build(operation.sceneName());
    } else {
        // Unloads just the first valid scene of that name. If it has gone since the request, the
        // operation still completes.
        for (auto it = m_scenes.begin(); it != m_scenes.end(); ++it) {
            if ((*it)->name() == operation.sceneName() && (*it)->IsValid()) {
                (*it)->DestroyAll();
                // Keep the Scene object until the end of the frame so borrowed pointers stay
                // valid while callbacks run; Sweep frees it.
                break;
            }
        }
    }
    // Set before the handlers run, so they see a finished operation.
    operation.m_progress = 1.0f;
    operation.m_done = true;
    FrameSchedule::MarkDirty();
    operation.completed.Invoke(operation);
}

void SceneManager::Sweep() {
    for (size_t i = 0; i < m_scenes.size(); ++i) m_scenes[i]->Sweep();
    DetachThenFree(m_scenes, [](const Scene& scene) { return !scene.IsValid(); });
}

void SceneManager::UnloadAll() {
    // Every scene's routines stop and every handler runs before any scene is freed: a routine or
    // a handler of one scene may borrow an object of another (a story's web call in flight
    // through the system scene's endpoints), whatever order the scenes were loaded in.
    for (auto& scene : m_scenes) scene->MarkAllDestroyed();
    for (auto& scene : m_scenes) scene->FinishDestroyed();
    for (auto& scene : m_scenes) {
        scene->Sweep();
        scene->m_loaded = false;
    }
    DetachThenFree(m_scenes, [](const Scene&) { return true; });
    // Operations still waiting are dropped without being marked done and without their completed
    // handlers being called.
    m_pending.clear();
}

}  // namespace engine
