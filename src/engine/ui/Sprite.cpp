/*
 * Gives a sprite's pixel size: its rect if set, else the whole texture, else zero.
 */
#include "engine/ui/Sprite.h"

#include "engine/ui/UiPainter.h"

namespace engine::ui {

Vector2 Sprite::pixelSize() const {
    if (rect) return {rect->width, rect->height};
    if (!texture) return {};
    const auto size = TextureSize(*texture);
    return {static_cast<float>(size[0]), static_cast<float>(size[1])};
}

}  // namespace engine::ui
