#pragma once

#include "engine/core/FrameSchedule.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

// Draws a sprite (or a plain colour block without one) in its rectangle: stretched, 9-sliced
// or partly filled.
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled, Num };
    enum class FillMethod { Horizontal, Vertical, Radial360, Num };
    // Horizontal: Left or Right; vertical: Bottom or Top; radial: where the sweep starts.
    enum class FillOrigin { Left, Right, Bottom, Top, Num };

    const Sprite& sprite() const { return m_sprite; }
    void SetSprite(Sprite sprite) {
        m_sprite = std::move(sprite);
        FrameSchedule::MarkDirty();
    }
    Type type() const { return m_type; }
    void SetType(Type type) { FrameSchedule::Assign(m_type, type); }
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { FrameSchedule::Assign(m_fillMethod, method); }
    FillOrigin fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { FrameSchedule::Assign(m_fillOrigin, origin); }
    // 0..1.
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { FrameSchedule::Assign(m_fillAmount, Clamp01(amount)); }
    // Radial fills turn clockwise unless this is false.
    void SetFillClockwise(bool clockwise) { FrameSchedule::Assign(m_fillClockwise, clockwise); }
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool value) { FrameSchedule::Assign(m_preserveAspect, value); }
    // Corners of this radius (units) when no sprite is set.
    void SetCornerRadius(float radius) { FrameSchedule::Assign(m_cornerRadius, radius); }

    // Sizes the rectangle to the sprite's pixels divided by its pixels per unit.
    void SetNativeSize();

    void Draw(DrawContext& context) override;
    std::string typeName() const override { return "Image"; }

private:
    void DrawFilled(DrawContext& context, const PaintBox& box, const PaintBox& source,
                    PaintColor color);
    void DrawRadial(DrawContext& context, const PaintBox& box, const PaintBox& source,
                    PaintColor color);

    Sprite m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    FillOrigin m_fillOrigin = FillOrigin::Left;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
    float m_cornerRadius = 0.0f;
};

}  // namespace engine::ui
