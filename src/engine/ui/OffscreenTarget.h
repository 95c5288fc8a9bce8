#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/Result.h"

namespace engine {
class Renderer;
class TextRenderer;
}  // namespace engine

namespace engine::ui {

// An off-screen renderer with the default CJK font, for tests, tools and headless runs that
// draw the ui and read pixels back.
class OffscreenTarget {
public:
    enum class Text { None, DefaultFont };

    // Fails when the software renderer cannot be made; a missing font leaves the target
    // without text (hasText() false), since pictures still draw. An empty font path takes the
    // render layer's default CJK font.
    static base::Result<std::unique_ptr<OffscreenTarget>> Create(int width, int height, Text text,
                                                                 const std::string& fontPath = {});
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    Renderer& renderer() { return *m_renderer; }
    // Null without a font.
    TextRenderer* textRenderer() { return m_text.get(); }
    bool hasText() const { return m_text != nullptr; }

    // Reads the frame drawn so far; Pixel reads the copy (x from the left, y from the top),
    // transparent black outside.
    base::Status Capture();
    std::array<std::uint8_t, 4> Pixel(int x, int y) const;
    base::Status SavePng(const std::string& path) const;

private:
    OffscreenTarget();
    struct Frame;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<TextRenderer> m_text;
    std::unique_ptr<Frame> m_frame;
};

}  // namespace engine::ui
