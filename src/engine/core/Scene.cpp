/*
 * Keeps a scene's tree of root objects from building to freeing. EndBuild wakes what the builder
 * attached; after that, destruction goes in stages: objects are marked, their end handlers run,
 * and Sweep takes them out of the list and frees them. Searches skip roots that are marked but not
 * yet freed.
 */
#include "engine/core/Scene.h"

#include "engine/core/ComponentLifecycle.h"
#include "engine/core/DetachThenFree.h"
#include "engine/core/FrameSchedule.h"

namespace engine {

Scene::Scene(std::string name) : m_name(std::move(name)) {}

Scene::~Scene() {
    // Out of the list before they go, as in Sweep.
    DetachThenFree(m_roots, [](const GameObject&) { return true; });
}

GameObject& Scene::CreateRoot(std::string name) {
    FrameSchedule::MarkDirty();
    // The list holds pointers, so the returned reference survives later growth of the vector.
    m_roots.push_back(std::make_unique<GameObject>(std::move(name), this, nullptr));
    return *m_roots.back();
}

GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : m_roots) {
        if (root->isDestroyed() || root->name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        // For "a/b/c" the root "a" is asked for "b/c"; on a miss the loop goes on, as another root
        // may share the name.
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::VisitComponents(bool includeInactive,
                            const std::function<bool(Component&)>& visit) const {
    bool keepGoing = true;
    // Indexing with a fresh size check tolerates a visitor that adds roots.
    for (size_t i = 0; i < m_roots.size() && keepGoing; ++i) {
        m_roots[i]->VisitComponents(includeInactive, [&](Component& component) {
            keepGoing = visit(component);
            return keepGoing;
        });
    }
}

void Scene::EndBuild() {
    m_building = false;
    // Wake in tree order; a component woken here may add more, which wake as they are added.
    std::vector<Component*> active;
    VisitComponents(false, [&](Component& component) {
        active.push_back(&component);
        return true;
    });
    for (Component* component : active) {
        // Checked again because waking an earlier component may have destroyed or deactivated this
        // one.
        if (!component->isDestroyed() && component->gameObject().activeInHierarchy()) {
            ComponentLifecycle::Activate(*component);
        }
    }
    m_loaded = true;
}

void Scene::Sweep() {
    for (auto& root : m_roots) {
        if (root->isDestroyed()) root->FinishDestroy();
    }
    DetachThenFree(m_roots, [](const GameObject& root) { return root.isDestroyed(); });
    for (size_t i = 0; i < m_roots.size(); ++i) m_roots[i]->Sweep();
}

void Scene::DestroyAll() {
    MarkAllDestroyed();
    Sweep();
    m_loaded = false;
}

void Scene::MarkAllDestroyed() {
    m_unloading = true;
    for (auto& root : m_roots) GameObject::Destroy(root.get());
}

// The roots stay in the list, so a later Sweep calls FinishDestroy on them again; it has to bear
// that.
void Scene::FinishDestroyed() {
    for (auto& root : m_roots) {
        if (root->isDestroyed()) root->FinishDestroy();
    }
}

}  // namespace engine
