/*
 * Stores a transform's width and height as the size that gallery pictures are fitted into.
 */
#include "game/photo/PhotoShootCommon.h"

#include "engine/core/Transform.h"

namespace game {

void PhotoShootCommon::SetCanvasSize(const engine::RectTransform& canvas) {
    const engine::Rect rect = canvas.rect();
    s_canvasSize = {rect.width, rect.height};
}

}  // namespace game
