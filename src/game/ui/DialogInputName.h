#pragma once

#include "game/ui/DialogBase.h"

namespace engine::ui {
class InputField;
}

namespace game {

// The first name input: the heroine's and the player's names. OK closes the dialog, then runs
// the OK action.
class DialogInputName : public DialogBase {
public:
    static constexpr int MIN_BUTTON_ACTION_COUNT = 1;
    static constexpr int TEXT_PARAMS_COUNT = 1;

    void SetAction(Action ok) { m_okAction = std::move(ok); }
    void SetClickAction(const std::vector<Action>& actions) override;
    // The title only.
    void SetText(const std::vector<std::string>& text) override;
    std::string typeName() const override { return "DialogInputName"; }

    std::string heroineName() const;
    std::string userName() const;
    void SetHeroineName(const std::string& name);
    void SetUserName(const std::string& name);

    engine::ui::Button* m_okButton = nullptr;
    engine::ui::InputField* m_heroineName = nullptr;
    engine::ui::InputField* m_userName = nullptr;
    Action m_okAction;

protected:
    void ConnectButtons() override;
};

}  // namespace game
