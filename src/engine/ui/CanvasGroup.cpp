/*
 * Works out an object's effective alpha and input switches by walking from it to the root and
 * combining the enabled groups on the way. Nothing is cached, so each query reflects the current
 * tree.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/FrameSchedule.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
namespace {

// Calls visit for each enabled group from the object up, stopping after one that ignores its
// parents.
template <typename Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const GameObject* up = &object; up; up = up->parent()) {
        for (const auto& component : up->components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (!group || group->isDestroyed() || !group->enabled()) continue;
            visit(*group);
            // Checked after the visit, so the group that cuts off its parents still counts itself.
            // Alpha 0.5 below a group of 0.4 gives 0.2, or 0.5 when the lower one ignores parents.
            if (group->ignoreParentGroups()) return;
        }
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    FrameSchedule::Assign(m_alpha, std::clamp(alpha, 0.0f, 1.0f));
}

float CanvasGroup::GroupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.alpha(); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    // One group that forbids interaction decides the result; another that allows it cannot restore
    // it.
    ForEachGroup(object,
                 [&](const CanvasGroup& group) { allowed = allowed && group.interactable(); });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object,
                 [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts(); });
    return blocks;
}

}  // namespace engine::ui
