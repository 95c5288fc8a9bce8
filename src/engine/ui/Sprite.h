#pragma once

#include <memory>
#include <optional>

#include "engine/core/Geometry.h"

namespace engine {
class Texture;
}

namespace engine::ui {

// The 9-slice borders of a sprite in texture pixels; all zero for a plain sprite.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// A picture to draw: a texture shared with its cache, the part of it that is the picture (in
// texture pixels, y down from the texture's top; the whole texture when unset) and optional
// 9-slice borders. pixelsPerUnit converts the picture's pixels to canvas units for native size
// and borders.
struct Sprite {
    std::shared_ptr<const Texture> texture;
    std::optional<Rect> rect;
    SpriteBorder border;
    float pixelsPerUnit = 1.0f;

    // The picture's size in pixels; zero without a texture.
    Vector2 pixelSize() const;
};

}  // namespace engine::ui
