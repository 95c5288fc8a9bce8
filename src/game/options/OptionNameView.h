#pragma once

#include <string>

#include "engine/core/Component.h"
#include "rx/Observable.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class HeroineNameController;
class OptionController;
class PlayerNameController;
class UserNameController;

// A name row of the option page: shows the name and changes it through the name dialog. The
// typed name passes the boot's name rule before anything is stored: an empty one changes
// nothing, another refused one is explained in a dialog. The timer's resume after a pause is
// held back while the dialog is open and let go again however it ends.
class OptionNameView : public engine::Component {
public:
    // Settings of the scene; borrowed from it.
    OptionController* m_controller = nullptr;
    engine::ui::Text* m_text = nullptr;
    engine::ui::Button* m_button = nullptr;

    // Opens the name dialog with the row's name in its field.
    void OnClick();
    // What the dialog's OK hands over.
    void OnDecide(const std::string& typed);

    void Start() override;

protected:
    struct Keys {
        const char* title;
        const char* caption;
        const char* description;
    };
    virtual Keys keys() const = 0;
    // The controller that stores the name; null leaves the row showing only.
    virtual PlayerNameController* nameController() const = 0;
    virtual rx::Observable<std::string> OnChangeNameAsObservable() = 0;

private:
    rx::SubscriptionBag m_subscriptions;
};

class OptionHeroineNameView : public OptionNameView {
public:
    HeroineNameController* m_heroineNameController = nullptr;
    std::string typeName() const override { return "OptionHeroineNameView"; }

protected:
    Keys keys() const override;
    PlayerNameController* nameController() const override;
    rx::Observable<std::string> OnChangeNameAsObservable() override;
};

class OptionUserNameView : public OptionNameView {
public:
    UserNameController* m_userNameController = nullptr;
    std::string typeName() const override { return "OptionUserNameView"; }

protected:
    Keys keys() const override;
    PlayerNameController* nameController() const override;
    rx::Observable<std::string> OnChangeNameAsObservable() override;
};

}  // namespace game
