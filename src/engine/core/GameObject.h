#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named node of a scene: an active flag, a rect transform, components and children, all
// owned. Objects are made with Scene::CreateRoot or CreateChild and removed with Destroy, which
// marks the object; the end of the frame frees it, so no tree is freed while it is walked.
class GameObject {
public:
    GameObject(std::string name, Scene* scene, GameObject* parent);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    Scene* scene() const { return m_scene; }
    GameObject* parent() const { return m_parent; }
    RectTransform& transform() { return m_transform; }
    const RectTransform& transform() const { return m_transform; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool isDestroyed() const { return m_destroyed; }

    GameObject& CreateChild(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    size_t childCount() const { return m_children.size(); }
    GameObject* GetChild(size_t index) const;
    // Moves this object under another parent (which takes ownership), keeping it last.
    void SetParent(GameObject& newParent);
    size_t siblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // "a/b/c" below this object; null when any step is missing.
    GameObject* Find(std::string_view path) const;
    // "Scene/a/b" style path of this object, for logs and the driver.
    std::string path() const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& reference = *component;
        Attach(std::move(component));
        return reference;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : m_components) {
            if (component->isDestroyed()) continue;
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitComponents(includeInactive, [&](Component& component) {
            if (!found) found = dynamic_cast<T*>(&component);
            return found == nullptr;
        });
        return found;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitComponents(includeInactive, [&](Component& component) {
            if (auto* match = dynamic_cast<T*>(&component)) found.push_back(match);
            return true;
        });
        return found;
    }

    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* up = this; up; up = up->m_parent) {
            if (auto* match = up->GetComponent<T>()) return match;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    static void Destroy(GameObject* object);

    // Depth first over this object and its descendants; the visitor returns false to stop.
    // Skips destroyed ones, and inactive ones unless asked.
    void VisitComponents(bool includeInactive, const std::function<bool(Component&)>& visit) const;

private:
    friend class Scene;
    friend class Component;
    friend class ComponentLifecycle;

    void Attach(std::unique_ptr<Component> component);
    // Runs Awake/OnEnable or OnDisable for the subtree after its effective activity changed.
    void PropagateActivity(bool nowActive);
    // Frees destroyed children and components, deepest first.
    void Sweep();
    void FinishDestroy();

    std::string m_name;
    Scene* m_scene;
    GameObject* m_parent;
    RectTransform m_transform;
    bool m_activeSelf = true;
    bool m_destroyed = false;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;
};

}  // namespace engine
