/*
 * Takes a photo from framing to preview: button handlers start coroutines or change the mode, and
 * UpdateUI turns the mode into what is visible. A shot runs from CoShoot through Capture, which
 * leaves a texture for the preview and PNG bytes for saving and for the share copy. m_isCapturing
 * and m_isChangeCamera lock the button handlers; the coroutine that sets one clears it at its end
 * and then calls RestoreInteractable. Gallery pictures arrive by callback instead, so
 * OnPickCompleted checks the mode for itself.
 */
#include "game/photo/PhotoShoot.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/ImagePickerService.h"
#include "engine/platform/PhotoLibrary.h"
#include "engine/platform/PickedImage.h"
#include "engine/platform/ShareCopy.h"
#include "engine/platform/ShareService.h"
#include "engine/render/Bitmap.h"
#include "engine/render/BitmapEdit.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiRenderer.h"
#include "game/External/TextTableManager.h"
#include "game/audio/AudioUtility.h"
#include "game/define/AppDefine.h"
#include "game/hub/ImageTouchControl.h"
#include "game/photo/CharaSelectWindow.h"
#include "game/photo/PhotoCharaController.h"
#include "game/photo/PhotoDialogs.h"
#include "game/photo/PhotoShootCommon.h"
#include "game/photo/PhotoShootController.h"
#include "game/photo/UIPlaceUiPhoto.h"
#include "game/photo/WebCamController.h"

namespace game {
namespace {

// Switches the whole object, not just the component, and accepts null, so callers can pass
// optional layout parts unchecked.
void SetShown(engine::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

// The rectangle of an object on the screen in pixels, y down from the top.
engine::RectI ScreenRect(engine::GameObject& object, engine::ui::Canvas& canvas) {
    const auto corners = object.transform().GetWorldCorners();
    // The bounds start inside out, so the first corner replaces all four. Taking the extremes of
    // the corners gives the enclosing upright box even for a turned object.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (engine::Vector2 corner : corners) {
        const engine::Vector2 screen = canvas.WorldToScreen(corner);
        left = std::min(left, screen.x);
        right = std::max(right, screen.x);
        bottom = std::min(bottom, screen.y);
        top = std::max(top, screen.y);
    }
    const float height = engine::ui::Canvas::screenSize().y;
    // Edges are rounded, not sizes: left 10.4 and right 20.6 give x 10 and width 21 - 10 = 11.
    // Canvas y runs upward, so it is flipped: on a screen 1334 high, top 1200 and bottom 200 give
    // y 134 and height 1134 - 134 = 1000.
    const int x = static_cast<int>(std::lround(left));
    const int y = static_cast<int>(std::lround(height - top));
    return {x, y, static_cast<int>(std::lround(right)) - x,
            static_cast<int>(std::lround(height - bottom)) - y};
}

}  // namespace

PhotoShoot::~PhotoShoot() = default;

void PhotoShoot::Initialize() {
    // Setup must run once only, because a second pass would add every click handler again and one
    // press would then act twice.
    if (m_isInit) return;
    SetMode(Mode::AR);
    // The photo area is measured here because OnPickCompleted later fits gallery pictures into
    // this size.
    if (m_uiPlace && m_uiPlace->photoArea) {
        PhotoShootCommon::SetCanvasSize(m_uiPlace->photoArea->transform());
    }
    if (m_charaController) m_charaController->Initialize();
    SetShown(m_uiPlace ? m_uiPlace->logoImage : nullptr, !m_isComposeAfterShooting);
    if (m_uiPlace) {
        const auto bind = [](engine::ui::Button* button, std::function<void()> handler) {
            if (button) button->onClick.Add(std::move(handler));
        };
        bind(m_uiPlace->cameraChangeButton, [this] { OnClickCameraChange(); });
        bind(m_uiPlace->cameraRollButton, [this] { OnClickCameraRoll(); });
        bind(m_uiPlace->charaSelectButton, [this] { OnClickCharaSelect(); });
        bind(m_uiPlace->cameraButton, [this] { OnClickCamera(); });
        bind(m_uiPlace->backButton, [this] { OnClickBack(); });
        bind(m_uiPlace->saveButton, [this] { OnClickSave(); });
        bind(m_uiPlace->shareButton, [this] { OnClickShare(); });
        bind(m_uiPlace->reshootButton, [this] { OnClickReshoot(); });
        if (CharaSelectWindow* window = m_uiPlace->charaSelectWindow) {
            window->Initialize();
            window->CreateIcons();
        }
    }
    if (m_photos) {
        // A sound that cannot be loaded is only logged; the rest of the setup goes on.
        if (base::Status loaded = m_photos->LoadShutterSound(); !loaded) {
            base::Log::Warning("LoadShutterSound Failed!! : " + loaded.error().message);
        }
    }
    if (m_webCamController) {
        m_webCamController->Initialize();
        // The back camera first; a device with only a front camera shows that one.
        bool playing = m_webCamController->PlayOutsideCameraTexture(true);
        if (!playing) playing = m_webCamController->PlayInsideCameraTexture(true);
        if (!playing) base::Log::Warning("PhotoShoot : no camera; a gallery picture can be used");
    }
    // Without a camera the layout is the same: the gallery picture takes its place.
    ChangeBackground(true);
    // Comes after the camera start and the background, since the no-camera hint depends on both
    // the mode and useCamera().
    UpdateUI();
    m_isChangeCamera = false;
    if (m_fadeMask) {
        m_fadeMask->SetColor({0, 0, 0, 0});
        // The mask stays in place while transparent, so it must not take raycasts, or it could
        // swallow presses meant for the buttons.
        m_fadeMask->SetRaycastTarget(false);
    }
    m_isInit = true;
    RestoreInteractable();
}

// The previous mode is recorded even when the mode stays the same, so setting AR twice leaves AR
// in both fields. OnClickReshoot relies on Preview being entered by a single call: a second one
// would overwrite the shooting mode it has to return to.
void PhotoShoot::SetMode(Mode mode) {
    m_prevMode = m_mode;
    m_mode = mode;
}

// Works from the current mode alone, so it has to be called after each mode change. In Mode::None
// both button groups are hidden.
void PhotoShoot::UpdateUI() {
    if (!m_uiPlace) return;
    const bool shooting = isShooting();
    const bool preview = isShooted();
    SetShown(m_uiPlace->cameraChangeButton, shooting);
    SetShown(m_uiPlace->cameraRollButton, shooting);
    SetShown(m_uiPlace->cameraButton, shooting);
    SetShown(m_uiPlace->charaSelectButton, shooting);
    SetShown(m_uiPlace->backButton, shooting);
    SetShown(m_uiPlace->saveButton, preview);
    SetShown(m_uiPlace->shareButton, preview);
    SetShown(m_uiPlace->reshootButton, preview);
    SetShown(m_uiPlace->previewImage, preview);
    if (m_noCameraHint) {
        // The hint belongs to AR only; in CameraRoll the gallery picture fills the area, with or
        // without a camera.
        const bool noPicture =
            isShootingWithAR() && !(m_webCamController && m_webCamController->useCamera());
        m_noCameraHint->SetActive(noPicture);
    }
    // While shooting, the controller is given its own current mode again; in preview it is put in
    // Normal. The mode it had before the shot is not remembered here.
    if (m_charaController) {
        m_charaController->SetMode(shooting ? m_charaController->mode()
                                            : PhotoCharaController::Mode::Normal);
    }
}

void PhotoShoot::HideUI() {
    if (m_uiPlace && m_uiPlace->uiCanvas) m_uiPlace->uiCanvas->SetActive(false);
}

// The mode changes even when there is no layout. With AR and no running camera both backgrounds
// are off. Buttons and the hint are not touched, so callers follow up with UpdateUI.
void PhotoShoot::ChangeBackground(bool isAR) {
    SetMode(isAR ? Mode::AR : Mode::CameraRoll);
    if (!m_uiPlace) return;
    const bool camera = isAR && m_webCamController && m_webCamController->useCamera();
    SetShown(m_uiPlace->arBackground, camera);
    SetShown(m_uiPlace->cameraRollBackground, !isAR);
}

void PhotoShoot::SetUIInteractable(bool interactable) {
    if (!m_uiPlace) return;
    for (engine::ui::Button* button : m_uiPlace->uiList()) {
        if (button) button->SetInteractable(interactable);
    }
}

// All buttons are enabled first and the camera change is decided after that; in the other order
// the blanket call could overwrite the answer. Without a camera controller that button stays off.
void PhotoShoot::RestoreInteractable() {
    SetUIInteractable(true);
    if (!m_uiPlace || !m_uiPlace->cameraChangeButton) return;
    // Over the camera it needs a second camera; over a gallery picture it brings a camera back.
    bool canChange = false;
    if (m_webCamController) {
        canChange = isShootingWithAR() ? m_webCamController->CanChangeCamera()
                                       : m_webCamController->HasCamera(false) ||
                                             m_webCamController->HasCamera(true);
    }
    m_uiPlace->cameraChangeButton->SetInteractable(canChange);
}

void PhotoShoot::SetCharaSprite(engine::ui::Sprite sprite) {
    m_charaSprite = std::move(sprite);
    // The sprite is stored before this test, so charaSprite() reports it even when there is no
    // image to show it on.
    if (!m_uiPlace || !m_uiPlace->charaImage) return;
    engine::ui::Image& image = *m_uiPlace->charaImage;
    image.SetSprite(m_charaSprite);
    image.SetEnabled(m_charaSprite.texture != nullptr);
    // An empty sprite has no texture to take a size from, so the image is only disabled and keeps
    // its old size.
    if (m_charaSprite.texture) image.SetNativeSize();
    if (auto* touch = image.gameObject().GetComponent<ImageTouchControl>()) touch->ResetTransform();
}

// ---- Buttons ----

void PhotoShoot::OnClickCameraChange() {
    if (!isShooting() || isBusy()) return;
    AudioUtility::PlaySeClick();
    StartRoutine(CoChangeCamera());
}

void PhotoShoot::OnClickCameraRoll() {
    if (isShooted() || isBusy()) return;
    if (!m_imagePicker || !m_imagePicker->isAvailable()) {
        base::Log::Warning("PhotoShoot : no image picker on this device");
        return;
    }
    if (m_picking) return;
    // Set before Pick is called: if the answer came within the call itself, setting the flag
    // afterwards would leave it true and block later picks. The flag is not part of isBusy, so it
    // holds back only another pick.
    m_picking = true;
    engine::ImagePickerService::Request request;
    request.title = "Select Image";
    request.outputFileName = "unimgpicker";
    // The same limit is applied again when OnPickCompleted reads the file.
    request.maxSidePixels = MaxGallerySide;
    m_imagePicker->Pick(request, [this](base::Result<std::string> path) {
        // Cleared first and for either outcome, so the player can pick again after a failure.
        m_picking = false;
        OnPickCompleted(path);
    });
}

void PhotoShoot::OnClickCharaSelect() {
    if (isShooted() || isBusy()) return;
    AudioUtility::PlaySeClick();
    if (m_uiPlace && m_uiPlace->charaSelectWindow) m_uiPlace->charaSelectWindow->Open();
}

void PhotoShoot::OnClickCamera() {
    if (!isShooting() || isBusy()) return;
    // Marked at once: a second press in the same frame finds the capture running.
    m_isCapturing = true;
    // Stays in force until CoShoot reaches RestoreInteractable at its end.
    SetUIInteractable(false);
    StartRoutine(CoShoot());
}

void PhotoShoot::OnClickBack() {
    if (isShooted() || isBusy()) return;
    AudioUtility::PlaySeClick();
    if (m_mainController) m_mainController->OnClickBack();
}

void PhotoShoot::OnClickSave() {
    if (!isShooted() || isBusy()) return;
    base::Log::Info("[OnClickSave]");
    AudioUtility::PlaySeClick();
    // A missing photo library is turned into an error result, so it takes the same log and dialog
    // path as a failed write. The bytes come from memory and are not used up, so the same photo
    // can be saved more than once.
    base::Result<std::string> saved =
        m_photos ? m_photos->SavePhoto(m_photoPng, engine::Time::clock()
                                                       ? engine::Time::clock()->wallLocalTicks()
                                                       : base::LocalNowTicks())
                 : base::Result<std::string>(
                       base::Error::Make(base::Error::Code::Unsupported, "no picture folder"));
    if (saved) {
        m_lastSavedPath = *saved;
        base::Log::Info("Saved : " + *saved);
        PhotoDialogs::OpenOk("Common-PhotoShootSaveSuccessTitle",
                             "Common-PhotoShootSaveSuccessMessage");
    } else {
        base::Log::Warning("Save failed : " + saved.error().message);
        PhotoDialogs::OpenOk("Common-PhotoShootSaveFailedTitle",
                             "Common-PhotoShootSaveFailedMessage");
    }
}

void PhotoShoot::OnClickShare() {
    if (!isShooted() || isBusy()) return;
    base::Log::Info("[OnClickShare]");
    // Only a copy that was written completely is handed over.
    base::Status shared = !m_shareCopyPath.empty()
                              ? base::Status(base::Ok())
                              : base::Status(base::Error::Make(base::Error::Code::IoError,
                                                               "the share copy was not written"));
    // Each check runs only if the one before it passed, so the first problem is the one that gets
    // logged, and m_share is known to be set when Share is called.
    if (shared && !m_share) {
        shared = base::Error::Make(base::Error::Code::Unsupported, "no share sheet");
    }
    if (shared) {
        // Without a text table the share still goes out, with an empty text beside the URL and the
        // picture.
        shared = m_share->Share(External::TextTableManager::exists()
                                    ? External::TextTableManager::instance()->GetTextOrEmpty(
                                          "Common-PhotoShootShareText")
                                    : std::string(),
                                AppDefine::ShareUrl(), m_shareCopyPath);
    }
    if (!shared) {
        base::Log::Warning("Share failed : " + shared.error().message);
        PhotoDialogs::OpenOk("Common-PhotoShootSaveFailedTitle",
                             "Common-PhotoShootSaveFailedMessage");
    }
}

void PhotoShoot::OnClickReshoot() {
    if (!isShooted() || isBusy()) return;
    base::Log::Info("[OnClickReshoot]");
    AudioUtility::PlaySeClick();
    // Handed to the controller as the confirmation's callback, so it runs later than the press and
    // tests the mode again. Without a controller it runs at once.
    auto discard = [this] {
        if (!isShooted()) return;
        // After CameraRoll then Preview, m_prevMode is CameraRoll, so the gallery picture comes
        // back; any other value falls back to AR. The argument is worked out before SetMode
        // overwrites m_prevMode.
        SetMode(m_prevMode == Mode::CameraRoll ? Mode::CameraRoll : Mode::AR);
        // The preview is hidden before DropPhoto takes its texture away.
        UpdateUI();
        DropPhoto();
        RestoreInteractable();
    };
    if (m_mainController) {
        m_mainController->OnClickReshoot(discard);
    } else {
        discard();
    }
}

// The preview image was given the same shared texture, so it is cleared along with the member;
// otherwise it could keep the texture alive.
void PhotoShoot::DropPhoto() {
    m_photoTexture.reset();
    m_photoPng.clear();
    if (m_uiPlace && m_uiPlace->previewImage) m_uiPlace->previewImage->SetTexture(nullptr);
    // File and path go together: a path left behind would let OnClickShare hand over a deleted
    // file.
    engine::ShareCopy::Delete(engine::ShareCopy::DefaultFolder());
    m_shareCopyPath.clear();
}

// ---- Gallery ----

void PhotoShoot::OnPickCompleted(const base::Result<std::string>& path) {
    // The current mode and background stay as they were when a pick fails.
    if (!path) {
        base::Log::Info("Failed : " + path.error().message);
        PhotoDialogs::OpenOk("Common-PhotoShootCameraRollFailedTitle",
                             "Common-PhotoShootCameraRollFailedMessage");
        return;
    }
    // A pick that comes back after the shutter changes nothing under the preview.
    if (isShooted()) return;
    // A failed read, a missing renderer and a failed upload all end up as an error in `texture`,
    // so a single test below covers the three.
    base::Result<engine::Bitmap> picture = engine::PickedImage::Read(*path, MaxGallerySide);
    base::Result<engine::Texture> texture =
        !picture     ? base::Result<engine::Texture>(picture.error())
        : m_renderer ? engine::Texture::FromImage(*m_renderer, *picture)
                     : base::Result<engine::Texture>(
                           base::Error::Make(base::Error::Code::Unsupported, "no renderer"));
    if (!texture) {
        base::Log::Error(texture.error().message);
        PhotoDialogs::OpenOk("Common-PhotoShootCameraRollFailedTitle",
                             "Common-PhotoShootCameraRollFailedMessage");
        return;
    }
    // The earlier gallery picture is replaced only now, after every step that can fail.
    m_galleryTexture = std::make_shared<engine::Texture>(std::move(texture).value());
    if (m_uiPlace && m_uiPlace->cameraRollBackground) {
        engine::ui::RawImage& background = *m_uiPlace->cameraRollBackground;
        background.SetTexture(m_galleryTexture);
        // The canvas size is the one measured in Initialize; had that not run, the default of 750
        // by 1334 would be used.
        background.transform().SetSizeDelta(engine::PickedImage::FitInside(
            {static_cast<float>(picture->width()), static_cast<float>(picture->height())},
            PhotoShootCommon::canvasSize()));
    }
    // The mode has to change first, because both calls below read it.
    ChangeBackground(false);
    UpdateUI();
    RestoreInteractable();
}

// ---- Shutter and camera change ----

engine::Routine PhotoShoot::CoShoot() {
    if (m_isComposeAfterShooting) SetShown(m_uiPlace ? m_uiPlace->logoImage : nullptr, true);
    if (m_uiPlace && m_uiPlace->frameImage) m_uiPlace->frameImage->gameObject().SetActive(false);
    // The camera picture is frozen so that it does not move on during the wait before the capture.
    if (m_webCamController) m_webCamController->Pause();
    // The changes above get a frame to take effect, and the capture waits for that frame's end.
    // Capturing right away could still show the old state.
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    const base::Status captured = Capture();
    if (captured && m_photos) m_photos->PlayShutterSound();
    // Camera and logo are put back before the result is looked at, so a failed capture restores
    // them too.
    if (m_webCamController) m_webCamController->Play();
    if (m_isComposeAfterShooting) SetShown(m_uiPlace ? m_uiPlace->logoImage : nullptr, false);
    if (captured) {
        // A failed copy does not fail the shot: the preview opens and saving works from memory,
        // while OnClickShare finds the empty path and reports the error.
        const base::Result<std::string> copy =
            engine::ShareCopy::Write(engine::ShareCopy::DefaultFolder(), m_photoPng);
        m_shareCopyPath = copy ? *copy : std::string();
        if (!copy) base::Log::Warning("Share copy failed : " + copy.error().message);
        SetMode(Mode::Preview);
        UpdateUI();
        if (m_uiPlace && m_uiPlace->previewImage)
            m_uiPlace->previewImage->SetTexture(m_photoTexture);
        // A white flash over the preview says the photo was taken.
        StartRoutine(CoFade(ShutterFlashAlpha, 0.0f, engine::Color::White(), ShutterFlashTime));
    } else {
        // The mode is still a shooting mode here, so the player can simply press the shutter
        // again.
        base::Log::Error("PhotoShoot : the photo could not be taken: " + captured.error().message);
        PhotoDialogs::OpenOk("Common-PhotoShootSaveFailedTitle",
                             "Common-PhotoShootSaveFailedMessage");
    }
    // Both outcomes pass through here; if the flag stayed set, isBusy would turn down every later
    // press.
    m_isCapturing = false;
    RestoreInteractable();
}

// The members are written only after every step that can fail, so an error leaves the earlier
// texture and PNG bytes untouched and matching each other.
base::Status PhotoShoot::Capture() {
    if (!m_renderer || !m_uiPlace || !m_uiPlace->canvasPhoto || !m_uiPlace->photoArea) {
        return base::Error::Make(base::Error::Code::Unsupported, "nothing to take a photo with");
    }
    engine::ui::Canvas& canvas = *m_uiPlace->canvasPhoto;
    auto screen = engine::ui::UiRenderer::CaptureCanvas(*m_renderer, nullptr, canvas);
    if (!screen) return screen.error();
    // The canvas is captured as a whole and then cut down to the photo area, whose rectangle is
    // worked out in pixels from the same canvas.
    const engine::Bitmap photo = engine::Crop(*screen, ScreenRect(*m_uiPlace->photoArea, canvas));
    if (photo.empty()) {
        return base::Error::Make(base::Error::Code::BadData, "the photo area is off the screen");
    }
    auto png = photo.EncodePng();
    if (!png || png->empty()) {
        return base::Error::Make(base::Error::Code::IoError, "the photo could not be encoded");
    }
    auto texture = engine::Texture::FromImage(*m_renderer, photo);
    if (!texture) return texture.error();
    m_photoTexture = std::make_shared<engine::Texture>(std::move(texture).value());
    // std::byte has no implicit conversion from an integer, so the encoder's bytes are converted
    // one by one.
    m_photoPng.resize(png->size());
    std::transform(png->begin(), png->end(), m_photoPng.begin(),
                   [](std::uint8_t byte) { return static_cast<std::byte>(byte); });
    return base::Ok();
}

// Changes the camera behind a black mask. The two fades and the wait add up to about 0.25 + 1.0 +
// 0.25 = 1.5 seconds, during which the buttons are locked.
engine::Routine PhotoShoot::CoChangeCamera() {
    m_isChangeCamera = true;
    SetUIInteractable(false);
    co_await CoFade(0.0f, 1.0f, engine::Color::Black(), CameraChangeFadeTime);
    if (isShootingWithAR()) {
        if (m_webCamController) m_webCamController->ChangeCameraTexture(true);
    } else if (m_webCamController) {
        // Coming from a gallery picture, a camera already in use only gets its texture shown
        // again. Otherwise one is started, the outside camera first and the inside one if that
        // fails.
        if (!m_webCamController->useCamera()) {
            if (!m_webCamController->PlayOutsideCameraTexture(true)) {
                m_webCamController->PlayInsideCameraTexture(true);
            }
        } else {
            m_webCamController->SetTexture(m_webCamController->useCameraTexture(), true);
        }
        // Comes after the camera calls because it asks useCamera() whether to show the live
        // background. If no camera started, the mode is still AR and UpdateUI shows the hint.
        ChangeBackground(true);
    }
    UpdateUI();
    co_await engine::Seconds(CameraChangeWait);
    co_await CoFade(1.0f, 0.0f, engine::Color::Black(), CameraChangeFadeTime);
    m_isChangeCamera = false;
    RestoreInteractable();
}

engine::Routine PhotoShoot::CoFade(float from, float to, engine::Color colour, float seconds) {
    co_await engine::NextFrame();
    float elapsed = 0.0f;
    while (true) {
        elapsed += engine::Time::deltaTime();
        // The cap makes the last step land on `to` even when a frame overshoots: fading 0 to 1 in
        // 0.25 seconds with frames of 0.1 gives 0.4, 0.8, then 1.2 capped to 1.
        const float t = std::min(1.0f, elapsed / seconds);
        if (m_fadeMask) m_fadeMask->SetColor(colour.WithAlpha(from + (to - from) * t));
        if (t >= 1.0f) break;
        co_await engine::NextFrame();
    }
    // One more frame lets the final opacity be drawn before the caller goes on, so CoChangeCamera
    // switches cameras only after full black has had its frame.
    co_await engine::NextFrame();
}

// Releases the sound loaded in Initialize and removes the share copy that a photo still in preview
// would leave behind.
void PhotoShoot::OnDestroy() {
    if (m_photos) m_photos->ReleaseShutterSound();
    engine::ShareCopy::Delete(engine::ShareCopy::DefaultFolder());
}

}  // namespace game
