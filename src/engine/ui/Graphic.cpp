/*
 * The default hit test asks the object's rectangle, whatever the colour or alpha.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Transform.h"

namespace engine::ui {

bool Graphic::HitTest(Vector2 worldPoint) const {
    return transform().ContainsWorldPoint(worldPoint);
}

}  // namespace engine::ui
