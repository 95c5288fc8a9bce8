/*
 * Tracks which pointers are down on a picture and where they are. Presses enter through Add,
 * Refresh matches them against the event system, and gesture code reads positions and distances
 * from the result. Held pointers stay in press order, so the first two are the longest held.
 */
#include "game/hub/TouchPointerList.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace game {

void TouchPointerList::Add(const engine::ui::PointerEventData& data) {
    const int id = data.pointerId;
    const bool known = std::any_of(m_held.begin(), m_held.end(),
                                   [id](const Held& held) { return held.pointerId == id; });
    if (!known) m_held.push_back({id, data.position});
    // Checked apart from the held list because the two are emptied at different times. Remove
    // leaves this one alone, so a tap that ends within the frame still counts for it.
    if (std::find(m_oneFrame.begin(), m_oneFrame.end(), id) == m_oneFrame.end()) {
        m_oneFrame.push_back(id);
    }
}

void TouchPointerList::Remove(int pointerId) {
    std::erase_if(m_held, [pointerId](const Held& held) { return held.pointerId == pointerId; });
}

void TouchPointerList::Clear() {
    m_held.clear();
    m_oneFrame.clear();
}

void TouchPointerList::Refresh() {
    const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    // Without an event system nothing can be confirmed, so the held pointers and their last
    // positions stay.
    if (!events) return;
    std::erase_if(m_held, [events](Held& held) {
        const std::optional<engine::Vector2> now = events->PressedPointerPosition(held.pointerId);
        // No position means the pointer is no longer pressed, and its entry goes.
        if (!now) return true;
        held.position = *now;
        return false;
    });
}

std::optional<engine::Vector2> TouchPointerList::ScreenPosition(int index) const {
    if (index < 0 || index >= count()) return std::nullopt;
    return m_held[static_cast<size_t>(index)].position;
}

float TouchPointerList::FirstTwoDistance() const {
    if (count() < 2) return 0.0f;
    return engine::Vector2::Distance(m_held[0].position, m_held[1].position);
}

}  // namespace game
