#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Result.h"
#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/ui/Sprite.h"

namespace engine {
class ImagePickerService;
class PhotoLibrary;
class Renderer;
class ShareService;
class Texture;
}  // namespace engine
namespace engine::ui {
class Image;
}

namespace game {

class PhotoCharaController;
class PhotoShootController;
class UIPlaceUiPhoto;
class WebCamController;

// The photo mode's state machine and buttons: shooting over the live camera (AR) or a gallery
// picture (CameraRoll), the shutter, then Preview with save, share and reshoot. One capture or
// camera change runs at a time, and the buttons take no press while one runs.
class PhotoShoot : public engine::Component {
public:
    enum class Mode { None, AR, CameraRoll, Preview, Num };
    enum class FadeType { In, Out, Num };

    // Seconds of the camera change's fades and of its wait between them.
    static constexpr float CameraChangeFadeTime = 0.25f;
    static constexpr float CameraChangeWait = 1.0f;
    // The shutter's flash over the preview: its opacity at first and its seconds.
    static constexpr float ShutterFlashAlpha = 0.85f;
    static constexpr float ShutterFlashTime = 0.35f;
    // The largest side a gallery picture keeps (pixels).
    static constexpr int MaxGallerySide = 1024;

    // Configured fields (borrowed, in this scene or the run's devices). A missing device
    // service leaves its button without effect (logged).
    PhotoShootController* m_mainController = nullptr;
    PhotoCharaController* m_charaController = nullptr;
    WebCamController* m_webCamController = nullptr;
    UIPlaceUiPhoto* m_uiPlace = nullptr;
    engine::ImagePickerService* m_imagePicker = nullptr;
    engine::PhotoLibrary* m_photos = nullptr;
    engine::ShareService* m_share = nullptr;
    engine::Renderer* m_renderer = nullptr;
    // True: the logo shows only in the captured photo; false: always.
    bool m_isComposeAfterShooting = false;
    engine::ui::Image* m_fadeMask = nullptr;
    // Shown over the photo area while shooting with no camera picture.
    engine::GameObject* m_noCameraHint = nullptr;

    ~PhotoShoot() override;

    void Initialize();
    void UpdateUI();
    void HideUI();
    void ChangeBackground(bool isAR);
    void SetUIInteractable(bool interactable);
    void SetMode(Mode mode);

    void OnClickCameraChange();
    void OnClickCameraRoll();
    void OnClickCharaSelect();
    void OnClickCamera();
    void OnClickBack();
    void OnClickSave();
    void OnClickShare();
    void OnClickReshoot();

    Mode mode() const { return m_mode; }
    Mode prevMode() const { return m_prevMode; }
    bool isInit() const { return m_isInit; }
    bool isShooting() const { return m_mode == Mode::AR || m_mode == Mode::CameraRoll; }
    bool isShootingWithAR() const { return m_mode == Mode::AR; }
    bool isShootingWithCameraRoll() const { return m_mode == Mode::CameraRoll; }
    bool isShooted() const { return m_mode == Mode::Preview; }
    bool isChangeCamera() const { return m_isChangeCamera; }
    bool isCapturing() const { return m_isCapturing; }
    // The captured photo (Preview only) and its PNG encoding.
    const std::shared_ptr<engine::Texture>& photoTexture() const { return m_photoTexture; }
    const std::vector<std::byte>& photoPng() const { return m_photoPng; }
    // Where the last save went; empty before one succeeded.
    const std::string& lastSavedPath() const { return m_lastSavedPath; }

    const engine::ui::Sprite& charaSprite() const { return m_charaSprite; }
    // Shows the picture on the character image at its own size, placed, turned and scaled as
    // at the start; an empty sprite hides the image.
    void SetCharaSprite(engine::ui::Sprite sprite);

    // A gallery pick's answer: the picture's path, or why there is none.
    void OnPickCompleted(const base::Result<std::string>& path);

    void OnDestroy() override;
    std::string typeName() const override { return "PhotoShoot"; }

private:
    engine::Routine CoShoot();
    engine::Routine CoChangeCamera();
    // The mask's opacity from `from` to `to` in `seconds`, in `colour`.
    engine::Routine CoFade(float from, float to, engine::Color colour, float seconds);
    // Reads the photo canvas's photo area; fails when the renderer cannot.
    base::Status Capture();
    // The buttons take presses again, the camera change only where it can change something.
    void RestoreInteractable();
    bool isBusy() const { return m_isCapturing || m_isChangeCamera; }
    void DropPhoto();

    bool m_isInit = false;
    Mode m_mode = Mode::None;
    Mode m_prevMode = Mode::None;
    std::shared_ptr<engine::Texture> m_photoTexture;
    std::vector<std::byte> m_photoPng;
    std::shared_ptr<engine::Texture> m_galleryTexture;
    // The share copy of the photo in the preview; empty when it could not be written.
    std::string m_shareCopyPath;
    std::string m_lastSavedPath;
    bool m_isChangeCamera = false;
    bool m_isCapturing = false;
    bool m_picking = false;
    engine::ui::Sprite m_charaSprite;
};

}  // namespace game
