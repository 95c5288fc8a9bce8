#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/ui/PointerEventData.h"

namespace novel::ui {

// Reports a click on its object (or on any child that has no handler of its own): the message
// window and the screen behind it advance the scenario this way. Mouse-wheel notches are
// reported too (positive: away from the reader), and each press as a swipe when it is released:
// how far it moved (screen pixels, y up) and how long it was held (seconds, unscaled).
class TapArea final : public engine::Component,
                      public engine::ui::IPointerClickHandler,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IScrollHandler {
public:
    using OnSwipe = std::function<void(engine::Vector2 moved, double seconds)>;

    void SetOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    void SetOnWheel(std::function<void(float notches)> onWheel) { m_onWheel = std::move(onWheel); }
    void SetOnSwipe(OnSwipe onSwipe) { m_onSwipe = std::move(onSwipe); }

    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnScroll(engine::ui::PointerEventData& data) override;
    std::string typeName() const override { return "TapArea"; }

private:
    std::function<void()> m_onTap;
    std::function<void(float)> m_onWheel;
    OnSwipe m_onSwipe;
    double m_pressedAt = 0.0;
};

}  // namespace novel::ui
