/*
 * Walks one canvas's object tree depth first and reports it to a visitor. WalkCanvas seeds the
 * group state from the objects above the canvas, and the recursive Walk hands each child a copy,
 * so a group affects its own subtree and not its siblings. A mask is pushed before an object's
 * graphics and popped after its last child, which keeps pushes and pops paired.
 */
#include "engine/ui/UiTree.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {
namespace {

void Walk(GameObject& object, Canvas& root, GroupState state, UiTreeVisitor& visitor) {
    if (!object.activeSelf() || object.isDestroyed()) return;
    // The root is exempt from this test; if it overrides sorting itself, its own walk would
    // otherwise end at once.
    if (auto* canvas = object.GetComponent<Canvas>();
        canvas && canvas != &root && canvas->enabled() && canvas->overrideSorting()) {
        return;
    }
    bool masked = false;
    for (const auto& component : object.components()) {
        if (component->isDestroyed() || !component->enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(component.get())) {
            // Drops the inherited values before the group's own are applied: inherited alpha 0.5
            // and own alpha 0.8 give 0.8, not 0.4.
            if (group->ignoreParentGroups()) state = GroupState{};
            state.alpha *= group->alpha();
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
            state.interactable = state.interactable && group->interactable();
        } else if (!masked && dynamic_cast<RectMask*>(component.get())) {
            masked = true;
        }
    }
    // The object's own graphic is clipped by its mask as well.
    if (masked) visitor.PushMask(object.transform());
    // A second pass, so that a group listed after a graphic on the same object still counts for
    // it.
    for (const auto& component : object.components()) {
        if (component->isDestroyed() || !component->enabled()) continue;
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
            visitor.VisitGraphic(*graphic, state);
        }
    }
    for (size_t i = 0; i < object.childCount(); ++i) {
        Walk(*object.GetChild(i), root, state, visitor);
    }
    if (masked) visitor.PopMask();
}

}  // namespace

void WalkCanvas(Canvas& canvas, UiTreeVisitor& visitor) {
    GameObject& object = canvas.gameObject();
    if (!object.activeInHierarchy()) return;
    // Groups above an overriding canvas still apply to it.
    GroupState state;
    if (GameObject* parent = object.parent()) {
        state.alpha = CanvasGroup::GroupAlpha(*parent);
        state.blocksRaycasts = CanvasGroup::BlocksRaycasts(*parent);
        state.interactable = CanvasGroup::AllowsInteraction(*parent);
    }
    Walk(object, canvas, state, visitor);
}

}  // namespace engine::ui
