#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ui {
class Button;
}

namespace game {

class OptionController;

// The support page button.
class OptionSupportView : public engine::Component {
public:
    // Settings of the scene; borrowed from it.
    OptionController* m_controller = nullptr;
    engine::ui::Button* m_button = nullptr;

    void Start() override;
    std::string typeName() const override { return "OptionSupportView"; }

private:
    engine::Subscription m_subscription;
};

}  // namespace game
