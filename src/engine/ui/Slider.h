#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

// A value between min and max, set by pressing or dragging along the slider. The fill rectangle
// stretches from the start to the value, the handle sits at the value; both are placed by
// anchors inside their parents, and the handle's parent (else the fill's, else the slider
// itself) is the track the pointer is measured on.
class Slider final : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom, Num };
    enum class Notify { Send, Silent };

    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool value);
    Direction direction() const { return m_direction; }
    void SetDirection(Direction direction);

    float value() const { return m_value; }
    // Clamped to the range (and rounded with whole numbers); onValueChanged fires when the
    // value changed unless Silent.
    void SetValue(float value, Notify notify = Notify::Send);
    float normalizedValue() const;
    void SetNormalizedValue(float value, Notify notify = Notify::Send);

    // Borrowed rectangles of the slider's children.
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    std::string typeName() const override { return "Slider"; }

private:
    float Clamp(float value) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& data);
    RectTransform& track() const;

    float m_min = 0.0f;
    float m_max = 1.0f;
    bool m_wholeNumbers = false;
    Direction m_direction = Direction::LeftToRight;
    float m_value = 0.0f;
    RectTransform* m_fill = nullptr;
    RectTransform* m_handle = nullptr;
};

}  // namespace engine::ui
