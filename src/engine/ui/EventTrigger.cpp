/*
 * Keeps one listener list per event type, indexed by the enum's value; each pointer handler ends
 * in Fire, which drops the event while the component is inactive or disabled.
 */
#include "engine/ui/EventTrigger.h"

namespace engine::ui {

std::uint64_t EventTrigger::AddListener(EventType type, Callback callback) {
    return m_entries[static_cast<size_t>(type)].Add(std::move(callback));
}

void EventTrigger::RemoveListener(EventType type, std::uint64_t id) {
    m_entries[static_cast<size_t>(type)].Remove(id);
}

void EventTrigger::RemoveAllListeners() {
    for (auto& entry : m_entries) entry.Clear();
}

void EventTrigger::Fire(EventType type, PointerEventData& data) {
    if (!isActiveAndEnabled()) return;
    m_entries[static_cast<size_t>(type)].Invoke(data);
}

}  // namespace engine::ui
