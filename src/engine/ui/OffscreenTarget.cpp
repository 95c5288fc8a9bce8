/*
 * Draws into a renderer without a window and keeps a copy of the pixels for reading or saving.
 * Create makes the renderer first and the optional text renderer on top of it. Pixel and SavePng
 * read the copy made by the last successful Capture, so later drawing shows up there after another
 * Capture.
 */
#include "engine/ui/OffscreenTarget.h"

#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"

namespace engine::ui {

struct OffscreenTarget::Frame {
    Bitmap image;
};

OffscreenTarget::OffscreenTarget() : m_frame(std::make_unique<Frame>()) {}
// Defined here because unique_ptr must see the complete types to delete them.
OffscreenTarget::~OffscreenTarget() {
    // Text textures belong to the renderer and go first.
    m_text.reset();
    m_renderer.reset();
}

base::Result<std::unique_ptr<OffscreenTarget>> OffscreenTarget::Create(
    int width, int height, Text text, const std::string& fontPath) {
    auto renderer = Renderer::CreateOffscreen({width, height});
    if (!renderer) return renderer.error();
    // The constructor is private, so make_unique cannot call it.
    std::unique_ptr<OffscreenTarget> target(new OffscreenTarget());
    target->m_renderer = std::move(renderer).value();
    if (text == Text::DefaultFont) {
        TextRenderer::Options options;
        options.fontPath = fontPath;
        auto textRenderer = TextRenderer::Create(*target->m_renderer, options);
        if (textRenderer) target->m_text = std::move(textRenderer).value();
    }
    return target;
}

base::Status OffscreenTarget::Capture() {
    auto image = m_renderer->ReadPixels();
    // A failed read leaves the previous copy in place.
    if (!image) return image.error();
    m_frame->image = std::move(image).value();
    return {};
}

std::array<std::uint8_t, 4> OffscreenTarget::Pixel(int x, int y) const {
    const Rgba8 color = m_frame->image.Pixel(x, y);
    return {color.r, color.g, color.b, color.a};
}

base::Status OffscreenTarget::SavePng(const std::string& path) const {
    return m_frame->image.SavePng(path);
}

}  // namespace engine::ui
