#pragma once

#include <array>

#include "game/hub/HubPictures.h"

namespace engine {
class GameObject;
}

namespace game {

class BGView;
class OutGameController;
class OutGameUITransitionController;
class ProfileController;

// What the page builders share: the pictures, the controllers they wire to.
struct OutGameSceneParts {
    const HubPictures* pictures = nullptr;
    OutGameController* controller = nullptr;
    OutGameUITransitionController* transition = nullptr;
    ProfileController* profile = nullptr;
    BGView* bgView = nullptr;
};

// Builders of the hub's pages; each fills the page object it is given.
void BuildMyPage(engine::GameObject& page, OutGameSceneParts& parts);
void BuildCharacterSelectPage(engine::GameObject& page, OutGameSceneParts& parts);
void BuildProfilePage(engine::GameObject& page, OutGameSceneParts& parts);
// The item page, with the item controller on the hub's controller object.
void BuildItemPage(engine::GameObject& page, OutGameSceneParts& parts);
void BuildOptionPage(engine::GameObject& page, OutGameSceneParts& parts);
// A page whose content comes later: a card that says what it will hold.
void BuildComingPage(engine::GameObject& page, const char* titleKey, const char* title,
                     const char* messageKey, const char* message, const char* iconName,
                     OutGameSceneParts& parts);

}  // namespace game
