#pragma once

#include "engine/core/Component.h"
#include "rx/Observable.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

// The reading rows: text speed and the wait of automatic page advance, five steps each. The
// sliders show the stored levels whenever the rows are shown; each step the player moves one to
// is stored at once in the scenario engine's settings, which the story applies.
class OptionReadingView : public engine::Component {
public:
    // Settings of the scene; borrowed from it. Sliders run MinLevel…MaxLevel in whole numbers.
    engine::ui::Slider* m_textSpeedSlider = nullptr;
    engine::ui::Text* m_textSpeedText = nullptr;
    engine::ui::Slider* m_autoWaitSlider = nullptr;
    engine::ui::Text* m_autoWaitText = nullptr;

    void Start() override;
    void OnEnable() override;
    std::string typeName() const override { return "OptionReadingView"; }

private:
    void Show(int textSpeed, int autoWait);
    void OnChange();

    rx::SubscriptionBag m_subscriptions;
};

}  // namespace game
