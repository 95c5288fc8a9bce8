#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class RectTransform;
}

namespace game {

// A drag area: forwards its drags, and turns the last movement of a drag into flicks in four
// directions. One drag can flick horizontally and vertically at once.
class FlickRect : public engine::Component,
                  public engine::ui::IBeginDragHandler,
                  public engine::ui::IDragHandler,
                  public engine::ui::IEndDragHandler {
public:
    // Canvas units the pointer must move in the drag's last frame to flick.
    static constexpr float FlickDistance = 5.0f;

    // The rectangle the owner moves (the icons); borrowed.
    engine::RectTransform* m_content = nullptr;
    engine::RectTransform* content() const { return m_content; }
    engine::RectTransform& rectTransform() const { return transform(); }

    engine::Event<> onFlickRight;
    engine::Event<> onFlickLeft;
    engine::Event<> onFlickUp;
    engine::Event<> onFlickDown;
    engine::Event<engine::ui::PointerEventData&> onBeginDrag;
    engine::Event<engine::ui::PointerEventData&> onDrag;
    engine::Event<engine::ui::PointerEventData&> onEndDrag;

    void OnBeginDrag(engine::ui::PointerEventData& data) override { onBeginDrag.Invoke(data); }
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    std::string typeName() const override { return "FlickRect"; }

    // The flicks of a last-frame movement in canvas units, raised in order: right or left,
    // then up or down.
    void RaiseFlicks(engine::Vector2 lastMove);

private:
    // The last drag step and its frame: a release reports no movement of its own.
    engine::Vector2 m_lastDelta;
    std::int64_t m_lastDragFrame = -1;
};

}  // namespace game
