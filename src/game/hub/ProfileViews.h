#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "game/define/AppDefine.h"
#include "rx/Observable.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class AssetImage;
class OutGameUITransitionController;
class ProfileController;

// The profile page's views of one character. Pictures are asset keys indexed by CharaId
// (entry 0, None, stays empty); each view redraws when the profile's character changes.

// The background of the character's home.
class ProfileBGView : public engine::Component {
public:
    ProfileController* m_controller = nullptr;
    AssetImage* m_bg = nullptr;
    std::array<std::string, 4> m_bgSprite;

    void Start() override;
    std::string typeName() const override { return "ProfileBGView"; }

private:
    rx::Subscription m_subscription;
};

// The character's upper-body picture.
class ProfileCharacterView : public engine::Component {
public:
    ProfileController* m_controller = nullptr;
    AssetImage* m_character = nullptr;
    std::array<std::string, 4> m_characterSprite;

    void Start() override;
    std::string typeName() const override { return "ProfileCharacterView"; }

private:
    rx::Subscription m_subscription;
};

// The name plate and the seven profile texts ("ProfileHobby-" + character number, …).
class ProfileFrameView : public engine::Component {
public:
    ProfileController* m_controller = nullptr;
    AssetImage* m_name = nullptr;
    std::array<std::string, 4> m_nameSprite;
    engine::ui::Text* m_country = nullptr;
    engine::ui::Text* m_height = nullptr;
    engine::ui::Text* m_race = nullptr;
    engine::ui::Text* m_cv = nullptr;
    engine::ui::Text* m_hobby = nullptr;
    engine::ui::Text* m_favorite = nullptr;
    engine::ui::Text* m_detail = nullptr;

    void Start() override;
    std::string typeName() const override { return "ProfileFrameView"; }

private:
    void Show(AppDefine::CharaId id);

    rx::Subscription m_subscription;
};

// The close button: back to the character select.
class ProfileCloseView : public engine::Component {
public:
    OutGameUITransitionController* m_uiTransitionController = nullptr;
    engine::ui::Button* m_button = nullptr;

    void Start() override;
    std::string typeName() const override { return "ProfileCloseView"; }

private:
    rx::Subscription m_subscription;
};

}  // namespace game
