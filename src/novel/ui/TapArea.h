#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace novel::ui {

// Reports a click on its object (or on any child that has no handler of its own): the message
// window and the screen behind it advance the scenario this way. Mouse-wheel notches are
// reported too (positive: away from the reader).
class TapArea final : public engine::Component,
                      public engine::ui::IPointerClickHandler,
                      public engine::ui::IScrollHandler {
public:
    void SetOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    void SetOnWheel(std::function<void(float notches)> onWheel) { m_onWheel = std::move(onWheel); }

    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnScroll(engine::ui::PointerEventData& data) override;
    std::string typeName() const override { return "TapArea"; }

private:
    std::function<void()> m_onTap;
    std::function<void(float)> m_onWheel;
};

}  // namespace novel::ui
