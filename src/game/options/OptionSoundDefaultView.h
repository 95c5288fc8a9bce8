#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class OptionSoundView;

// The reset of the volume rows: every row back to the default configuration, unmuted, saved
// once and without sample sounds.
class OptionSoundDefaultView : public engine::Component {
public:
    static constexpr int ExplainVolume = 5;

    // Settings of the scene; borrowed from it.
    std::vector<OptionSoundView*> m_optionSoundView;
    engine::ui::Button* m_button = nullptr;
    engine::ui::Text* m_buttonLabel = nullptr;
    engine::ui::Text* m_textExplain = nullptr;

    void OnClick();

    void Start() override;
    void OnEnable() override;
    std::string typeName() const override { return "OptionSoundDefaultView"; }

private:
    engine::Subscription m_subscription;
};

}  // namespace game
