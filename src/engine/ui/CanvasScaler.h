#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameSchedule.h"
#include "engine/core/Geometry.h"

namespace engine::ui {

// Sets how many screen pixels one canvas unit spans, on the canvas's object. With
// ScaleWithScreenSize the canvas is laid out at the reference resolution and scaled to the screen,
// matching the width (matchWidthOrHeight 0), the height (1) or a blend between them (in log space,
// so that 0.5 treats halving one side like doubling the other). Portrait screens swap the reference
// to 1080x1920.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, Num };
    enum class Orientation { Landscape, Portrait, Num };

    static constexpr Vector2 LandscapeReference{1920.0f, 1080.0f};

    ScaleMode scaleMode() const { return m_scaleMode; }
    void SetScaleMode(ScaleMode mode) { FrameSchedule::Assign(m_scaleMode, mode); }
    // The landscape reference; referenceResolution() answers the one in use.
    void SetReferenceResolution(Vector2 landscape) {
        FrameSchedule::Assign(m_reference, landscape);
    }
    Vector2 referenceResolution() const;
    Orientation orientation() const { return m_orientation; }
    void SetOrientation(Orientation orientation) {
        FrameSchedule::Assign(m_orientation, orientation);
    }
    float matchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match) { FrameSchedule::Assign(m_match, Clamp01(match)); }
    // Used by ConstantPixelSize.
    void SetConstantScaleFactor(float factor) { FrameSchedule::Assign(m_constantFactor, factor); }

    // Screen pixels per canvas unit for a screen of that many pixels.
    float ScaleFactorFor(Vector2 screenPixels) const;

    std::string typeName() const override { return "CanvasScaler"; }

private:
    ScaleMode m_scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 m_reference = LandscapeReference;
    Orientation m_orientation = Orientation::Landscape;
    float m_match = 0.0f;
    float m_constantFactor = 1.0f;
};

}  // namespace engine::ui
