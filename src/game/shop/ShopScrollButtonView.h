#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class CarouselButtonView;
class ShopController;

// One of the shop page's two scroll buttons: shown only while a neighbouring page exists; a
// click steps the shop's page.
class ShopScrollButtonView : public engine::Component {
public:
    enum class Direction { Left = 0, Right = 1, Num };

    // Plays the click sound and steps the page.
    void OnClick();

    // Configured (borrowed, in this scene).
    ShopController* m_controller = nullptr;
    CarouselButtonView* m_button = nullptr;
    Direction m_direction = Direction::Right;

    void Start() override;
    void OnDestroy() override;
    std::string typeName() const override { return "ShopScrollButtonView"; }

private:
    void Refresh();

    engine::Subscription m_disp;
    engine::Subscription m_page;
};

}  // namespace game
