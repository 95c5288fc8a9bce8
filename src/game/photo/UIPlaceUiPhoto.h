#pragma once

#include <array>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Canvas;
class Image;
class RawImage;
}  // namespace engine::ui

namespace game {

class CharaSelectWindow;
class SliderValueToLuminance;

// The photo scene's interface parts, set by the scene's builder (all borrowed, in the scene).
class UIPlaceUiPhoto : public engine::Component {
public:
    engine::ui::RawImage* arBackground = nullptr;
    engine::ui::RawImage* cameraRollBackground = nullptr;
    engine::ui::Image* charaImage = nullptr;
    engine::ui::RawImage* previewImage = nullptr;
    engine::ui::Image* frameImage = nullptr;
    engine::ui::Image* logoImage = nullptr;
    engine::ui::Button* cameraChangeButton = nullptr;
    engine::ui::Button* cameraRollButton = nullptr;
    engine::ui::Button* charaSelectButton = nullptr;
    engine::ui::Button* saveButton = nullptr;
    engine::ui::Button* cameraButton = nullptr;
    engine::ui::Button* shareButton = nullptr;
    engine::ui::Button* backButton = nullptr;
    engine::ui::Button* reshootButton = nullptr;
    SliderValueToLuminance* luminanceSlider = nullptr;
    CharaSelectWindow* charaSelectWindow = nullptr;
    engine::GameObject* uiCanvas = nullptr;
    // The canvas the photo is taken of (the camera picture's), and the rectangle on it that
    // becomes the photo.
    engine::ui::Canvas* canvasPhoto = nullptr;
    engine::GameObject* photoArea = nullptr;

    // The eight buttons: camera change, camera roll, character select, save, camera, share,
    // back, reshoot.
    std::array<engine::ui::Button*, 8> uiList() const {
        return {cameraChangeButton, cameraRollButton, charaSelectButton, saveButton,
                cameraButton,       shareButton,      backButton,        reshootButton};
    }

    std::string typeName() const override { return "UIPlaceUiPhoto"; }
};

}  // namespace game
