#pragma once

namespace engine {
class CameraService;
class ImagePickerService;
class PhotoLibrary;
class Renderer;
class Scene;
class ShareService;
}  // namespace engine

namespace game {

// What the photo scene borrows from the run; each must outlive the scene. Null services leave
// their part out (no camera, no gallery, no saving, no sharing); without a renderer no picture
// loads and no photo can be taken.
struct PhotoShootServices {
    engine::Renderer* pictures = nullptr;
    engine::CameraService* cameras = nullptr;
    engine::ImagePickerService* imagePicker = nullptr;
    engine::PhotoLibrary* photos = nullptr;
    engine::ShareService* share = nullptr;
};

// Builds the photo scene "PhotoShoot": the photo canvas (camera or gallery picture, character,
// logo, brightness overlay) in a portrait frame, the buttons, the picture picker and the
// controllers.
void BuildPhotoShootScene(engine::Scene& scene, const PhotoShootServices& services);

}  // namespace game
