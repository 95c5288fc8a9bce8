#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
}

namespace game {

// A scroll button of a paged list: the right one shows while a next page exists, the left one
// after page 1. A click plays the click sound and runs the configured action (the controller's
// page step).
class CarouselButtonView : public engine::Component {
public:
    enum class Direction { Left = 0, Right = 1, Num };

    // Shows or hides the button for `page` of a list of `count` entries.
    void SetPage(int page, int count);
    void OnClick();

    // Configured fields.
    engine::ui::Button* m_button = nullptr;  // borrowed, on this object or below
    Direction m_direction = Direction::Right;
    std::function<void()> m_onClick;

    void Start() override;
    std::string typeName() const override { return "CarouselButtonView"; }

private:
    std::uint64_t m_clickId = 0;
};

}  // namespace game
