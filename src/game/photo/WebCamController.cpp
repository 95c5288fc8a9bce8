/*
 * Opens the back or front camera on demand and shows its picture on a UI image. Initialize has to
 * run first, because the camera lookups search the device list it reads. A request passes through
 * GetCameraTexture, which records the chosen side and starts that side's texture, and then
 * SetTexture, which puts it on the target. From then on Update follows the chosen side and fits
 * the target to each new frame. An opened texture stays in its slot, so switching back reuses it.
 */
#include "game/photo/WebCamController.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/CameraTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "game/photo/PhotoShootCommon.h"

namespace game {

// Constructor and destructor are defined here because the unique_ptr members need the complete
// CameraTexture type, which the header only forward-declares.
WebCamController::WebCamController() = default;
WebCamController::~WebCamController() = default;

void WebCamController::Initialize() {
    if (m_initialized) return;
    // Set even when there is no service, so m_cameras has to be assigned before the first call;
    // later calls return early.
    m_initialized = true;
    if (m_cameras) m_devices = m_cameras->devices();
    for (const auto& device : m_devices) {
        base::Log::Info("Camera : " + device.name +
                        (device.isFrontFacing ? " (front)" : " (back)"));
    }
}

bool WebCamController::HasCamera(bool isInside) const {
    return std::any_of(m_devices.begin(), m_devices.end(),
                       [isInside](const auto& device) { return device.isFrontFacing == isInside; });
}

engine::CameraTexture* WebCamController::useCameraTexture() const {
    return (m_useInside ? m_inside : m_outside).get();
}

engine::CameraTexture* WebCamController::GetCameraTexture(bool isInside) {
    m_useInside = isInside;
    std::unique_ptr<engine::CameraTexture>& wanted = Slot(isInside);
    if (!wanted && m_cameras) {
        const auto device =
            std::find_if(m_devices.begin(), m_devices.end(),
                         [isInside](const auto& d) { return d.isFrontFacing == isInside; });
        if (device != m_devices.end()) {
            // Asked for turned sides, as a phone's camera delivers its picture sideways.
            const engine::Vector2 screen = engine::ui::Canvas::screenSize();
            auto opened = m_cameras->Open(device->name, static_cast<int>(screen.y),
                                          static_cast<int>(screen.x));
            if (opened) {
                wanted = std::make_unique<engine::CameraTexture>(std::move(opened).value());
                base::Log::Info(
                    "WebCamTexture : " + device->name + " requested " +
                    std::to_string(static_cast<int>(screen.y)) + "x" +
                    std::to_string(static_cast<int>(screen.x)) +
                    " at 30 fps, front = " + (device->isFrontFacing ? "true" : "false"));
            } else {
                // The slot stays empty after a failed open, so the next request for this side
                // tries again.
                base::Log::Warning("WebCamTexture : " + opened.error().message);
            }
        }
    }
    // The other camera stops before this one plays, and it stops even when the wanted one is
    // absent or failed to open.
    if (std::unique_ptr<engine::CameraTexture>& other = Slot(!isInside)) other->Stop();
    if (wanted) wanted->Play();
    return wanted.get();
}

bool WebCamController::PlayCameraTexture(bool isInside, bool isDisp) {
    engine::CameraTexture* texture = GetCameraTexture(isInside);
    SetTexture(texture, isDisp);
    return texture != nullptr;
}

void WebCamController::ChangeCameraTexture(bool isDisp) {
    // Stopping the only camera for one that is not there would leave a black picture.
    if (!HasCamera(!m_useInside)) return;
    PlayCameraTexture(!m_useInside, isDisp);
}

void WebCamController::SetTexture(engine::CameraTexture* texture, bool isDisp) {
    if (!m_target) return;
    m_target->SetTexture(texture ? texture->texture() : nullptr);
    // Without isDisp the target ends up hidden, even if it was visible before.
    m_target->gameObject().SetActive(false);
    if (isDisp) m_target->gameObject().SetActive(true);
    const int rotation = texture ? texture->videoRotationAngle() : 0;
    // The mirroring depends on m_useInside, which GetCameraTexture has to have set for this
    // texture beforehand.
    m_target->transform().SetLocalScale(TargetScale(m_useInside, rotation));
}

void WebCamController::Pause() {
    if (engine::CameraTexture* texture = useCameraTexture()) texture->Pause();
}

void WebCamController::Play() {
    if (engine::CameraTexture* texture = useCameraTexture()) texture->Play();
}

engine::Vector2 WebCamController::TargetSize(float tw, float th, engine::Vector2 canvas,
                                             int rotation, bool matchWidth) {
    if (tw <= 0.0f || th <= 0.0f) return canvas;
    // Adding 180 handles negative angles, whose remainder is negative in C++: -90, 90 and 270 all
    // count as quarter turns, 0 and 180 do not.
    const bool quarter = ((rotation % 180) + 180) % 180 == 90;
    const float w = quarter ? canvas.y : canvas.x;
    const float h = quarter ? canvas.x : canvas.y;
    const bool taller = th / tw > h / w;
    // Fitting a taller picture, or covering with a wider one, fixes the height; the other two
    // cases fix the width. For 640 × 480 turned by 90 on a 1080 × 1920 canvas, w is 1920 and h is
    // 1080, so the picture is taller: fitting gives 1440 × 1080, covering gives 1920 × 1440.
    if (taller != matchWidth) return {tw / th * h, h};
    return {w, w * th / tw};
}

engine::Vector3 WebCamController::TargetScale(bool isInside, int rotation) {
    if (!isInside) return {1.0f, 1.0f, 1.0f};
    const bool quarter = ((rotation % 180) + 180) % 180 == 90;
    // A quarter-turned picture's own y axis lies along the screen's width.
    return quarter ? engine::Vector3{1.0f, -1.0f, 1.0f} : engine::Vector3{-1.0f, 1.0f, 1.0f};
}

void WebCamController::Update() {
    engine::CameraTexture* texture = useCameraTexture();
    if (!texture || !m_renderer || !texture->isPlaying()) return;
    if (auto updated = texture->Update(*m_renderer); !updated) {
        base::Log::Warning("WebCamTexture : " + updated.error().message);
        return;
    }
    if (!texture->didUpdateThisFrame() || !m_target) return;
    if (m_target->texture() != texture->texture()) m_target->SetTexture(texture->texture());
    const int rotation = texture->videoRotationAngle();
    m_target->transform().SetLocalRotation(static_cast<float>(-rotation));
    // The size is in the target's own axes, before its rotation, which is why TargetSize needs the
    // angle as well.
    const engine::Vector2 size =
        TargetSize(static_cast<float>(texture->width()), static_cast<float>(texture->height()),
                   PhotoShootCommon::canvasSize(), rotation, m_matchWidth);
    m_target->transform().SetSizeDelta(size);
}

void WebCamController::OnDestroy() {
    if (m_outside) m_outside->Stop();
    if (m_inside) m_inside->Stop();
}

}  // namespace game
