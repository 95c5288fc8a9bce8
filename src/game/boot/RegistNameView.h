#pragma once

#include "engine/core/Component.h"
#include "rx/Observable.h"

namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui

namespace game {

class BootController;
class DialogInputName;
class HeroineNameController;
class UserNameController;

// The name dialog of a first start: the heroine's and the player's names, shown from and
// followed by the two name controllers. OK hands both typed names to the boot in one piece.
class RegistNameView : public engine::Component {
public:
    // Settings of the scene; borrowed from it. Input fields left unset are the dialog's own.
    BootController* m_bootController = nullptr;
    HeroineNameController* m_heroineController = nullptr;
    UserNameController* m_userController = nullptr;
    engine::ui::InputField* m_heroineInputField = nullptr;
    engine::ui::InputField* m_userInputField = nullptr;
    DialogInputName* m_dialog = nullptr;
    engine::ui::Text* m_dialogTitle = nullptr;
    engine::ui::Text* m_heroineNameCaption = nullptr;
    engine::ui::Text* m_heroineNameCaptionSupplement = nullptr;
    engine::ui::Text* m_heroineNameExplain = nullptr;
    engine::ui::Text* m_userNameCaption = nullptr;
    engine::ui::Text* m_userNameCaptionSupplement = nullptr;
    engine::ui::Text* m_userNameExplain = nullptr;

    // Fills the fields with the saved names, sets the labels and opens the dialog.
    void DialogOpen();

    void Start() override;

private:
    void OnOk();

    rx::SubscriptionBag m_subscriptions;
};

}  // namespace game
