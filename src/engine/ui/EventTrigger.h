#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Calls the functions registered per event type when its object gets pointer events. Because
// it handles drags, a trigger on an object inside a scroll rect takes drags from the scroll
// rect, as any drag handler would.
class EventTrigger final : public Component,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
public:
    enum class EventType {
        PointerEnter,
        PointerExit,
        PointerDown,
        PointerUp,
        PointerClick,
        BeginDrag,
        Drag,
        EndDrag,
        Num
    };
    using Callback = std::function<void(PointerEventData&)>;

    // Returns an id for RemoveListener.
    std::uint64_t AddListener(EventType type, Callback callback);
    void RemoveListener(EventType type, std::uint64_t id);
    void RemoveAllListeners();

    void OnPointerEnter(PointerEventData& data) override { Fire(EventType::PointerEnter, data); }
    void OnPointerExit(PointerEventData& data) override { Fire(EventType::PointerExit, data); }
    void OnPointerDown(PointerEventData& data) override { Fire(EventType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Fire(EventType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Fire(EventType::PointerClick, data); }
    void OnBeginDrag(PointerEventData& data) override { Fire(EventType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Fire(EventType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Fire(EventType::EndDrag, data); }
    std::string typeName() const override { return "EventTrigger"; }

private:
    void Fire(EventType type, PointerEventData& data);

    std::array<Event<PointerEventData&>, static_cast<size_t>(EventType::Num)> m_entries;
};

}  // namespace engine::ui
