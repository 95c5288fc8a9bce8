#pragma once

#include "engine/core/Component.h"
#include "rx/Observable.h"

namespace engine::ui {
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class OptionController;

// The notification switch: an On and an Off toggle that follow the setting. The player's choice
// plays the click sound and goes to the controller, which saves only a change.
class OptionNotificationView : public engine::Component {
public:
    // Settings of the scene; borrowed from it.
    OptionController* m_controller = nullptr;
    engine::ui::Toggle* m_toggleOn = nullptr;
    engine::ui::Toggle* m_toggleOff = nullptr;
    engine::ui::Text* m_toggleOnLabel = nullptr;
    engine::ui::Text* m_toggleOffLabel = nullptr;

    void Start() override;
    void OnEnable() override;
    std::string typeName() const override { return "OptionNotificationView"; }

private:
    void Show(bool use);
    void OnTurnedOn(bool enable);

    rx::SubscriptionBag m_subscriptions;
};

}  // namespace game
