#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/platform/CameraService.h"

namespace engine {
class CameraTexture;
class Renderer;
}  // namespace engine
namespace engine::ui {
class RawImage;
}

namespace game {

// The live camera picture of the photo mode: which camera (back or front) plays, shown on the
// target and sized to the photo canvas each time a new frame arrives. The back camera is the
// first device not facing the player, the front camera the first one facing them.
class WebCamController : public engine::Component {
public:
    // Configured fields (borrowed). Without a service there is no camera.
    engine::ui::RawImage* m_target = nullptr;
    engine::CameraService* m_cameras = nullptr;
    engine::Renderer* m_renderer = nullptr;
    // Whether the photo canvas's scaler matches the width (cover) or the height (fit inside).
    bool m_matchWidth = false;

    WebCamController();
    ~WebCamController() override;

    // Reads the device list once.
    void Initialize();
    const std::vector<engine::CameraDevice>& devices() const { return m_devices; }
    const std::vector<engine::CameraDevice>& GetDevices() const { return m_devices; }
    bool HasCamera(bool isInside) const;
    // True when both a back and a front camera exist, so changing cameras means something.
    bool CanChangeCamera() const { return HasCamera(false) && HasCamera(true); }

    // Plays the back or the front camera (stopping the other), shows it when `isDisp`, and
    // says whether that camera exists.
    bool PlayOutsideCameraTexture(bool isDisp) { return PlayCameraTexture(false, isDisp); }
    bool PlayInsideCameraTexture(bool isDisp) { return PlayCameraTexture(true, isDisp); }
    bool PlayCameraTexture(bool isInside, bool isDisp);
    // Switches to the other camera; with only one camera the one playing stays.
    void ChangeCameraTexture(bool isDisp);
    engine::CameraTexture* GetCameraTexture(bool isInside);
    void SetTexture(engine::CameraTexture* texture, bool isDisp);

    bool useInside() const { return m_useInside; }
    engine::CameraTexture* useCameraTexture() const;
    bool useCamera() const { return useCameraTexture() != nullptr; }
    bool isScreenMatchModeWidth() const { return m_matchWidth; }
    // Keeps the picture still while a photo is taken, and lets it run again.
    void Pause();
    void Play();

    // The target's size for a camera picture of tw × th on a canvas of `canvas` units, turned by
    // `rotation` degrees: only a quarter turn swaps the canvas's sides. Fits inside the canvas,
    // or covers it when the scaler matches the width.
    static engine::Vector2 TargetSize(float tw, float th, engine::Vector2 canvas, int rotation,
                                      bool matchWidth);
    // The target's scale: the front camera mirrored left to right on the screen, whatever the
    // picture's turn.
    static engine::Vector3 TargetScale(bool isInside, int rotation);

    void Update() override;
    void OnDestroy() override;
    std::string typeName() const override { return "WebCamController"; }

private:
    std::unique_ptr<engine::CameraTexture>& Slot(bool isInside) {
        return isInside ? m_inside : m_outside;
    }

    std::vector<engine::CameraDevice> m_devices;
    bool m_initialized = false;
    std::unique_ptr<engine::CameraTexture> m_outside;
    std::unique_ptr<engine::CameraTexture> m_inside;
    bool m_useInside = false;
};

}  // namespace game
