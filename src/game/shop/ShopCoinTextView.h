#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ui {
class Text;
}

namespace game {

class ShopController;

// The balance on the shop page: the shop's `coin` as plain decimal, whenever it changes.
class ShopCoinTextView : public engine::Component {
public:
    // Configured (borrowed, in this scene).
    ShopController* m_controller = nullptr;
    engine::ui::Text* m_text = nullptr;

    void Start() override;
    void OnDestroy() override;
    std::string typeName() const override { return "ShopCoinTextView"; }

private:
    engine::Subscription m_coin;
};

}  // namespace game
