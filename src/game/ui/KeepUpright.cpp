/*
 * Undoes only the immediate parent's local rotation, so a turned grandparent still tilts the
 * object.
 */
#include "game/ui/KeepUpright.h"

#include "engine/core/GameObject.h"

namespace game {

void KeepUpright::LateUpdate() {
    const engine::GameObject* parent = gameObject().parent();
    if (!parent) return;
    transform().SetLocalRotation(-parent->transform().localRotation());
}

}  // namespace game
