#pragma once

#include <optional>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine::ui {
struct PointerEventData;
}

namespace game {

// The pointers held on one picture, by pointer id (at most one entry each), and those that went
// down on it this frame. Positions follow the event system while a pointer stays pressed, so a
// gesture reads where a finger is now, not where it went down.
class TouchPointerList {
public:
    struct Held {
        int pointerId = 0;
        engine::Vector2 position;  // screen pixels, y up
    };

    // A pointer went down on the picture: recorded once per id in both lists.
    void Add(const engine::ui::PointerEventData& data);
    void Remove(int pointerId);
    // Forgets everything (the component is disabled or the application paused).
    void Clear();
    // The end of a frame: the one-frame list starts again.
    void EndFrame() { m_oneFrame.clear(); }
    // Drops pointers the event system no longer holds pressed, so an up that landed elsewhere
    // (or never came) cannot leave a touch counted; refreshes the positions of the others.
    void Refresh();

    int count() const { return static_cast<int>(m_held.size()); }
    int countOneFrame() const { return static_cast<int>(m_oneFrame.size()); }
    const std::vector<Held>& held() const { return m_held; }
    // The screen position of the index-th held pointer; nothing past the end.
    std::optional<engine::Vector2> ScreenPosition(int index) const;
    // Screen pixels between the first two held pointers; 0 with fewer than two.
    float FirstTwoDistance() const;

private:
    std::vector<Held> m_held;
    std::vector<int> m_oneFrame;
};

}  // namespace game
