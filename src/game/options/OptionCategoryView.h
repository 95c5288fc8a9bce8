#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Toggle;
}

namespace game {

// One tab of the option page: its toggle shows or hides its section. Turning it on plays the
// click sound.
class OptionCategoryView : public engine::Component {
public:
    // Settings of the scene; borrowed from it.
    engine::ui::Toggle* m_toggle = nullptr;
    engine::GameObject* m_target = nullptr;

    void Start() override;
    std::string typeName() const override { return "OptionCategoryView"; }

private:
    void OnChange(bool on);

    engine::Subscription m_subscription;
};

}  // namespace game
