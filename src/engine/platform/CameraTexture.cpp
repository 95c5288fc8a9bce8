/*
 * Carries each new camera picture through a Bitmap into a texture, lending the frame's pixel
 * buffer to the Bitmap and taking it back after a successful update.
 */
#include "engine/platform/CameraTexture.h"

#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

namespace engine {

CameraTexture::CameraTexture(std::unique_ptr<Camera> camera) : m_camera(std::move(camera)) {}

CameraTexture::~CameraTexture() { m_camera->Stop(); }

void CameraTexture::Play() {
    m_paused = false;
    m_camera->Play();
}

void CameraTexture::Pause() { m_paused = true; }

void CameraTexture::Stop() {
    m_paused = false;
    m_camera->Stop();
}

// Before the first picture there is no texture, so the camera's own size answers.
int CameraTexture::width() const { return m_texture ? m_texture->width() : m_camera->width(); }

int CameraTexture::height() const { return m_texture ? m_texture->height() : m_camera->height(); }

base::Status CameraTexture::Update(Renderer& renderer) {
    m_didUpdate = false;
    if (m_paused || !m_camera->ReadFrame(m_frame)) return base::Ok();
    const int width = m_frame.width;
    const int height = m_frame.height;
    Bitmap picture(width, height, std::move(m_frame.rgba));
    if (m_texture && m_texture->width() == width && m_texture->height() == height) {
        if (auto updated = m_texture->Update(picture); !updated) return updated;
    } else {
        auto made = Texture::FromImage(renderer, picture);
        if (!made) return made.error();
        // Replaced once the new texture exists, so a failure above keeps the old one. Holders of
        // the old object keep its picture at its old size.
        m_texture = std::make_shared<Texture>(std::move(made).value());
    }
    // Keep the buffer for the next frame.
    m_frame.rgba = std::move(picture.pixels());
    m_didUpdate = true;
    return base::Ok();
}

}  // namespace engine
