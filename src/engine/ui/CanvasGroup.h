#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameSchedule.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Fades a subtree and switches its input: alpha multiplies down the tree (with the groups
// above unless ignoreParentGroups), interactable=false stops the controls below from reacting
// (they still catch the pointer), blocksRaycasts=false lets the pointer pass through every
// graphic below.
class CanvasGroup final : public Component {
public:
    float alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value) { FrameSchedule::Assign(m_interactable, value); }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { FrameSchedule::Assign(m_blocksRaycasts, value); }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { FrameSchedule::Assign(m_ignoreParentGroups, value); }

    // The effective values for an object from the enabled groups on it and above.
    static float GroupAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);

    std::string typeName() const override { return "CanvasGroup"; }

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine::ui
