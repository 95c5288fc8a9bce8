/*
 * Colours an overlay from a slider: Start finds the slider, routes its changes to Apply and calls
 * Apply once itself, so the overlay matches the slider before it is first moved.
 */
#include "game/photo/SliderValueToLuminance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace game {

engine::Color SliderValueToLuminance::LuminanceColor(float value, engine::Color minColor,
                                                     engine::Color maxColor) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    // Alpha is the distance from the middle: between black and white, 0.25 and 0.75 give greys
    // 0.25 and 0.75, both at alpha 0.25.
    return {minColor.r + (maxColor.r - minColor.r) * v, minColor.g + (maxColor.g - minColor.g) * v,
            minColor.b + (maxColor.b - minColor.b) * v, std::fabs(v - 0.5f)};
}

void SliderValueToLuminance::Start() {
    if (!m_slider) m_slider = gameObject().GetComponent<engine::ui::Slider>();
    if (!m_slider) return;
    m_changed = m_slider->onValueChanged.Subscribe([this](float value) { Apply(value); });
    Apply(m_slider->value());
}

void SliderValueToLuminance::Apply(float value) {
    if (!m_target) return;
    m_target->SetColor(LuminanceColor(value, minColor, maxColor));
}

}  // namespace game
