#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace game {

// A button that hands its pointer events on, so that another control can take over its drags
// (a slider's handle). Pressing or entering shows it pressed; releasing or leaving lets go.
class SliderValueButton : public engine::ui::Button,
                          public engine::ui::IBeginDragHandler,
                          public engine::ui::IDragHandler,
                          public engine::ui::IEndDragHandler {
public:
    using PointerEvent = engine::Event<engine::ui::PointerEventData&>;

    PointerEvent onDown;
    PointerEvent onUp;
    PointerEvent onEnter;
    PointerEvent onExit;
    PointerEvent onBeginDrag;
    PointerEvent onDrag;
    PointerEvent onEndDrag;

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    std::string typeName() const override { return "SliderValueButton"; }
};

}  // namespace game
