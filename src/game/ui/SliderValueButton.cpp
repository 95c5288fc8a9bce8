/*
 * Passes pointer and drag events on to listeners while keeping the button's own look in step.
 * Button's handlers run before the event is raised, so listeners find its state already updated.
 */
#include "game/ui/SliderValueButton.h"

namespace game {

using engine::ui::PointerEventData;

void SliderValueButton::OnPointerDown(PointerEventData& data) {
    Button::OnPointerDown(data);
    onDown.Invoke(data);
}

void SliderValueButton::OnPointerUp(PointerEventData& data) {
    Button::OnPointerUp(data);
    onUp.Invoke(data);
}

void SliderValueButton::OnPointerEnter(PointerEventData& data) {
    Button::OnPointerEnter(data);
    // Entering shows the pressed state, as a finger sliding onto the handle holds it.
    Button::OnPointerDown(data);
    onEnter.Invoke(data);
}

void SliderValueButton::OnPointerExit(PointerEventData& data) {
    Button::OnPointerExit(data);
    // Undoes the press shown on entering. Calling Button's handler directly leaves onUp silent;
    // only onExit is raised.
    Button::OnPointerUp(data);
    onExit.Invoke(data);
}

void SliderValueButton::OnBeginDrag(PointerEventData& data) { onBeginDrag.Invoke(data); }
void SliderValueButton::OnDrag(PointerEventData& data) { onDrag.Invoke(data); }
void SliderValueButton::OnEndDrag(PointerEventData& data) { onEndDrag.Invoke(data); }

}  // namespace game
