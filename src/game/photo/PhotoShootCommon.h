#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class RectTransform;
}

namespace game {

// The size of the photo canvas (canvas units), taken when the photo mode sets itself up.
class PhotoShootCommon {
public:
    static void SetCanvasSize(const engine::RectTransform& canvas);
    static void SetCanvasSize(engine::Vector2 size) { s_canvasSize = size; }
    static engine::Vector2 canvasSize() { return s_canvasSize; }
    static float canvasWidth() { return s_canvasSize.x; }
    static float canvasHeight() { return s_canvasSize.y; }

private:
    static inline engine::Vector2 s_canvasSize{750.0f, 1334.0f};
};

}  // namespace game
