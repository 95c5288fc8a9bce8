#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

// The loaded scenes and the builders that make them. Scenes load additively: each load makes a
// new scene next to those already there. Loads and unloads are operations that the Player
// advances once a frame (Step); each completes on a later frame than the one it was asked for.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The scene manager of the running Player; null when none runs.
    static SceneManager* current() { return s_current; }
    static void SetCurrent(SceneManager* manager) { s_current = manager; }

    void RegisterScene(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;
    // Every registered name, in alphabetical order.
    std::vector<std::string> registeredNames() const;

    // Null (and an error in the log) when no builder has that name.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Null when no scene of that name is loaded.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    // Builds a scene at once (the first scene of a run, before any frame).
    Scene* LoadSceneImmediately(std::string_view name);

    // The first loaded scene of that name, or null.
    Scene* GetSceneByName(std::string_view name) const;
    std::vector<Scene*> scenes() const;
    size_t sceneCount() const { return m_scenes.size(); }

    // "Scene/a/b" → the object; null when any step is missing.
    GameObject* FindObject(std::string_view path) const;

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& scene : m_scenes) {
            if (T* found = scene->FindComponent<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    void VisitComponents(bool includeInactive, const std::function<bool(Component&)>& visit) const;

    // Advances pending operations; called by the Player at the start of a frame.
    void Step();
    // Frees what was destroyed this frame; called by the Player at the end of a frame.
    void Sweep();
    bool hasPendingOperations() const { return !m_pending.empty(); }
    // Unloads every scene at once (end of a run).
    void UnloadAll();

private:
    Scene* Build(const std::string& name);
    void Advance(AsyncOperation& operation);

    static inline SceneManager* s_current = nullptr;

    std::map<std::string, Builder, std::less<>> m_builders;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::vector<std::shared_ptr<AsyncOperation>> m_pending;
};

}  // namespace engine
