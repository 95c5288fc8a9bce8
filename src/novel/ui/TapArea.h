#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace novel::ui {

// Reports a click on its object (or on any child that has no handler of its own): the message
// window and the screen behind it advance the scenario this way.
class TapArea final : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    void SetOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }

    void OnPointerClick(engine::ui::PointerEventData& data) override;
    std::string typeName() const override { return "TapArea"; }

private:
    std::function<void()> m_onTap;
};

}  // namespace novel::ui
