#pragma once

#include <memory>

#include "engine/core/FrameSchedule.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Texture;
}

namespace engine::ui {

// Draws a whole texture, or the part of it the UV rectangle picks (0..1, origin at the
// texture's lower-left, y up), into its rectangle. For pictures made at run time (a camera
// frame, a photo).
class RawImage final : public Graphic {
public:
    const std::shared_ptr<const Texture>& texture() const { return m_texture; }
    void SetTexture(std::shared_ptr<const Texture> texture) {
        m_texture = std::move(texture);
        FrameSchedule::MarkDirty();
    }
    Rect uvRect() const { return m_uvRect; }
    void SetUvRect(Rect uv) { FrameSchedule::Assign(m_uvRect, uv); }
    void SetNativeSize();

    void Draw(DrawContext& context) override;
    std::string typeName() const override { return "RawImage"; }

private:
    std::shared_ptr<const Texture> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};

}  // namespace engine::ui
