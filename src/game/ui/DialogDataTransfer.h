#pragma once

#include "game/ui/DialogBase.h"

namespace engine::ui {
class InputField;
}

namespace game {

// The account transfer input: the user id and the transfer code. OK and Cancel close the
// dialog, then run their action.
class DialogDataTransfer : public DialogBase {
public:
    std::string typeName() const override { return "DialogDataTransfer"; }

    std::string inputUserId() const;
    std::string inputCode() const;
    void SetInputUserId(const std::string& text);
    void SetInputCode(const std::string& text);

    engine::ui::Button* m_ok = nullptr;
    engine::ui::Button* m_cancel = nullptr;
    engine::ui::InputField* m_userId = nullptr;
    engine::ui::InputField* m_code = nullptr;
    Action onOk;
    Action onCancel;

protected:
    void ConnectButtons() override;
};

}  // namespace game
