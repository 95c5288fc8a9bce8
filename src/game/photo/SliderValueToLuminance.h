#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Geometry.h"

namespace engine::ui {
class Image;
class Slider;
}  // namespace engine::ui

namespace game {

// The photo mode's brightness slider: an overlay over the whole photo that darkens it below
// the middle and brightens it above (black at half opacity at 0, nothing at 0.5, white at half
// opacity at 1). The slider handles its own handle drags.
class SliderValueToLuminance : public engine::Component {
public:
    // Configured fields (borrowed). The slider is the one on this object when unset.
    engine::ui::Image* m_target = nullptr;
    engine::ui::Slider* m_slider = nullptr;
    engine::Color minColor = engine::Color::Black();
    engine::Color maxColor = engine::Color::White();

    // The overlay's colour for a slider value in 0..1.
    static engine::Color LuminanceColor(float value, engine::Color minColor,
                                        engine::Color maxColor);

    void Start() override;
    std::string typeName() const override { return "SliderValueToLuminance"; }

private:
    void Apply(float value);

    engine::Subscription m_changed;
};

}  // namespace game
