#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameSchedule.h"
#include "engine/core/Geometry.h"

namespace engine::ui {

class DrawContext;

// Something drawn on a canvas, in its object's rectangle. The drawn colour is the colour times
// the tint (which controls set for their transitions) times the canvas groups' alpha. A
// raycast target catches the pointer over its rectangle.
class Graphic : public Component {
public:
    Color color() const { return m_color; }
    void SetColor(Color color) { FrameSchedule::Assign(m_color, color); }
    // Alpha only, keeping the colour.
    void SetAlpha(float alpha) { FrameSchedule::Assign(m_color.a, alpha); }
    Color tint() const { return m_tint; }
    void SetTint(Color tint) { FrameSchedule::Assign(m_tint, tint); }
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value) { m_raycastTarget = value; }

    // The colour to draw with, before the canvas groups' alpha.
    Color drawColor() const {
        return {m_color.r * m_tint.r, m_color.g * m_tint.g, m_color.b * m_tint.b,
                m_color.a * m_tint.a};
    }

    // True when a world point hits this graphic (its rectangle by default).
    virtual bool HitTest(Vector2 worldPoint) const;
    virtual void Draw(DrawContext& context) = 0;

private:
    Color m_color = Color::White();
    Color m_tint = Color::White();
    bool m_raycastTarget = true;
};

}  // namespace engine::ui
