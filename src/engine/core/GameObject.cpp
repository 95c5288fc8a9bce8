/*
 * Holds the object tree and carries changes of activity and destruction through it. SetActive and
 * SetParent compare the effective activity before and after, and PropagateActivity passes a
 * difference on to the components below, except while the scene is being built. Destroy marks the
 * subtree and stops its routines; Sweep later runs the closing hooks and frees what is marked. A
 * parent's list owns the child, which keeps a plain pointer back, so the two must change together.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/ComponentLifecycle.h"
#include "engine/core/DetachThenFree.h"
#include "engine/core/FrameSchedule.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene, GameObject* parent)
    : m_name(std::move(name)), m_scene(scene), m_parent(parent), m_transform(*this) {}

GameObject::~GameObject() {
    // Children first, then components (the order the members would go in), each out of its
    // list before it goes.
    DetachThenFree(m_children, [](const GameObject&) { return true; });
    DetachThenFree(m_components, [](const Component&) { return true; });
}

bool GameObject::activeInHierarchy() const {
    // One inactive or destroyed ancestor makes the whole branch inactive; nothing is cached, so
    // each call walks up to the root.
    for (const GameObject* up = this; up; up = up->m_parent) {
        if (!up->m_activeSelf || up->m_destroyed) return false;
    }
    return true;
}

namespace {
// An object without a scene counts as not being built, so its components wake at once.
bool SceneIsBuilding(const Scene* scene) { return scene && scene->isBuilding(); }
}  // namespace

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    FrameSchedule::MarkDirty();
    const bool wasActive = activeInHierarchy();
    m_activeSelf = active;
    // Under an inactive parent the own flag flips while the effective activity stays false, and
    // then no hook may run.
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && !SceneIsBuilding(m_scene)) PropagateActivity(nowActive);
}

void GameObject::PropagateActivity(bool nowActive) {
    // Indexed, with size() read each round, because a hook may add components or children and move
    // the vector's storage.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component& component = *m_components[i];
        if (nowActive) {
            ComponentLifecycle::Activate(component);
        } else {
            ComponentLifecycle::Deactivate(component);
        }
    }
    for (size_t i = 0; i < m_children.size(); ++i) {
        GameObject& child = *m_children[i];
        // A child that is switched off itself was inactive before and stays so, whatever happens
        // above it.
        if (child.m_activeSelf && !child.m_destroyed) child.PropagateActivity(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->m_gameObject = this;
    FrameSchedule::MarkDirty();
    m_components.push_back(std::move(component));
    Component& added = *m_components.back();
    // The back pointer and the list entry are set by now, so Awake can already use gameObject()
    // and look up other components.
    if (!SceneIsBuilding(m_scene) && activeInHierarchy()) ComponentLifecycle::Activate(added);
}

GameObject& GameObject::CreateChild(std::string name) {
    FrameSchedule::MarkDirty();
    m_children.push_back(std::make_unique<GameObject>(std::move(name), m_scene, this));
    // Each child has its own allocation, so the reference outlasts later growth of the list.
    return *m_children.back();
}

GameObject* GameObject::GetChild(size_t index) const {
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

void GameObject::SetParent(GameObject& newParent) {
    // A root has no parent list to be taken from, so it stays where it is.
    if (&newParent == m_parent || !m_parent) return;
    FrameSchedule::MarkDirty();
    auto& siblings = m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& child) { return child.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    // Must be read before m_parent changes, as the walk goes up through the old parent.
    const bool wasActive = activeInHierarchy();
    m_parent = &newParent;
    m_scene = newParent.m_scene;
    newParent.m_children.push_back(std::move(self));
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && !SceneIsBuilding(m_scene)) PropagateActivity(nowActive);
}

size_t GameObject::siblingIndex() const {
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    const size_t from = siblingIndex();
    // With 3 siblings an index of 9 becomes 2. The list holds at least this object, so the
    // subtraction does not wrap.
    index = std::min(index, siblings.size() - 1);
    if (index == from) return;
    FrameSchedule::MarkDirty();
    std::unique_ptr<GameObject> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    // The index counts places after the removal: moving A to 1 in A, B, C first leaves B, C and
    // then gives B, A, C.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void GameObject::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(m_parent->m_children.size() - 1);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    // An empty path gives this object. For "a/b" the first round looks for "a" and leaves "b";
    // with no slash left, the step is the whole rest and the loop ends after it.
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->m_children) {
            // The first live child of that name is taken, and the search does not return to try a
            // namesake when a later step fails.
            if (!child->m_destroyed && child->m_name == step) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::path() const {
    std::string result = m_name;
    for (const GameObject* up = m_parent; up; up = up->m_parent) result = up->m_name + "/" + result;
    return m_scene ? m_scene->name() + "/" + result : result;
}

void GameObject::VisitComponents(bool includeInactive,
                                 const std::function<bool(Component&)>& visit) const {
    // Walk returns false only when the visitor asked to stop, which ends the whole recursion; a
    // skipped branch returns true so that its siblings are still visited.
    struct Walker {
        bool includeInactive;
        const std::function<bool(Component&)>& visit;
        bool Walk(const GameObject& object) const {
            if (object.m_destroyed) return true;
            if (!includeInactive && !object.m_activeSelf) return true;
            // The visitor must not add components or children to the objects being walked, since
            // these loops hold iterators into the live lists.
            for (const auto& component : object.m_components) {
                if (component->isDestroyed()) continue;
                if (!visit(*component)) return false;
            }
            for (const auto& child : object.m_children) {
                if (!Walk(*child)) return false;
            }
            return true;
        }
    };
    // Walk looks at each object's own flag, so inactive ancestors of the starting object have to
    // be ruled out here.
    if (!includeInactive && !activeInHierarchy()) return;
    Walker{includeInactive, visit}.Walk(*this);
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->m_destroyed) return;
    object->m_destroyed = true;
    FrameSchedule::MarkDirty();
    // The components are not marked themselves; the object's mark already makes them inactive, and
    // their hooks wait for the sweep.
    for (auto& component : object->m_components) component->StopAllRoutines();
    for (auto& child : object->m_children) Destroy(child.get());
}

void GameObject::FinishDestroy() {
    // Nothing is freed in this pass, so an OnDestroy hook can still reach the other objects of the
    // subtree.
    for (auto& child : m_children) child->FinishDestroy();
    for (auto& component : m_components) ComponentLifecycle::Finish(*component);
}

void GameObject::Sweep() {
    // The hooks of all marked children run before the first of them is freed, so those that go
    // together can still see each other.
    for (auto& child : m_children) {
        if (child->m_destroyed) child->FinishDestroy();
    }
    DetachThenFree(m_children, [](const GameObject& child) { return child.m_destroyed; });
    for (auto& component : m_components) {
        if (component->isDestroyed()) ComponentLifecycle::Finish(*component);
    }
    DetachThenFree(m_components, [](const Component& component) { return component.isDestroyed(); });
    // Goes on into the children that were kept, by index because a hook further down may add to
    // this list.
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->Sweep();
}

}  // namespace engine
