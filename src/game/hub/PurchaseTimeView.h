#pragma once

#include "engine/core/Component.h"
#include "rx/Observable.h"

namespace engine::ui {
class Button;
}

namespace game {

class OutGameController;

// The button beside the countdown; a press is only logged.
class PurchaseTimeView : public engine::Component {
public:
    OutGameController* m_controller = nullptr;
    engine::ui::Button* m_button = nullptr;

    void Start() override;
    std::string typeName() const override { return "PurchaseTimeView"; }

private:
    rx::Subscription m_subscription;
};

}  // namespace game
