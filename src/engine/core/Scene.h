#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// One loaded scene: a name and its root objects. Made by the SceneManager from a registered
// builder; while the builder runs, components are attached without life-cycle calls, and once
// it returns every active component is woken in tree order, so Awake sees configured fields.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    // The asset-style path logs show, "Scenes/<name>".
    std::string path() const { return "Scenes/" + m_name; }
    bool isLoaded() const { return m_loaded; }
    bool IsValid() const { return !m_unloading; }
    bool isBuilding() const { return m_building; }

    GameObject& CreateRoot(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }
    // "a/b/c" from a root; null when missing.
    GameObject* Find(std::string_view path) const;

    template <typename T>
    T* FindComponent(bool includeInactive = false) const {
        for (const auto& root : m_roots) {
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    void VisitComponents(bool includeInactive, const std::function<bool(Component&)>& visit) const;

private:
    friend class SceneManager;

    void BeginBuild() { m_building = true; }
    void EndBuild();
    void Sweep();
    void DestroyAll();
    // DestroyAll in steps, for unloading several scenes together: MarkAllDestroyed stops every
    // routine and marks every object, FinishDestroyed runs their OnDisable and OnDestroy, and
    // Sweep then frees them.
    void MarkAllDestroyed();
    void FinishDestroyed();

    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    bool m_building = false;
    bool m_loaded = false;
    bool m_unloading = false;
};

}  // namespace engine
