#pragma once

#include <memory>

#include "engine/platform/CameraService.h"

namespace engine {

class Renderer;
class Texture;

// A camera shown as a texture: Update(), once a frame on the main thread, copies the camera's
// newest picture into the texture. The texture is made with the first picture and made again
// when the camera changes its size, so holders of texture() see a new object then.
class CameraTexture {
public:
    explicit CameraTexture(std::unique_ptr<Camera> camera);
    ~CameraTexture();
    CameraTexture(const CameraTexture&) = delete;
    CameraTexture& operator=(const CameraTexture&) = delete;

    void Play();
    // Keeps the camera running but the texture still (a photo is being taken).
    void Pause();
    void Stop();
    bool isPlaying() const { return m_camera->isPlaying() && !m_paused; }

    // Reads a new picture when one came; fails only when the texture cannot be made or
    // updated (the old picture stays).
    base::Status Update(Renderer& renderer);
    // A new picture reached the texture in the last Update().
    bool didUpdateThisFrame() const { return m_didUpdate; }
    // Null until the first picture arrived. The renderer must outlive it.
    std::shared_ptr<const Texture> texture() const { return m_texture; }
    int width() const;
    int height() const;
    // Degrees the picture must be turned clockwise to stand upright; 0 on the desktop.
    int videoRotationAngle() const { return 0; }

private:
    std::unique_ptr<Camera> m_camera;
    std::shared_ptr<Texture> m_texture;
    CameraFrame m_frame;
    bool m_paused = false;
    bool m_didUpdate = false;
};

}  // namespace engine
