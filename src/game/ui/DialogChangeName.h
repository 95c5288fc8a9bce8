#pragma once

#include "game/ui/DialogBase.h"

namespace engine::ui {
class InputField;
}

namespace game {

// Changes one name: a title, a caption, a description and an input field. OK closes the
// dialog, then runs onOk.
class DialogChangeName : public DialogBase {
public:
    static constexpr int TextNum = 3;
    static constexpr int ActionNum = 1;

    // Title, caption and description.
    void SetText(const std::vector<std::string>& text) override;
    void SetClickAction(const std::vector<Action>& actions) override;
    std::string typeName() const override { return "DialogChangeName"; }

    std::string inputName() const;
    void SetInputName(const std::string& name);
    void SetNameText(const std::string& name) { SetInputName(name); }
    Action& onOk() { return m_onOk; }

    engine::ui::Button* m_button = nullptr;
    engine::ui::InputField* m_inputField = nullptr;
    engine::ui::Text* m_caption = nullptr;
    engine::ui::Text* m_description = nullptr;
    Action m_onOk;

protected:
    void ConnectButtons() override;
};

}  // namespace game
