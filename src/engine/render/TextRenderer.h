#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "engine/render/PixelGeometry.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Font;
class GlyphAtlas;
class GlyphCache;
class Renderer;

// Lays out and draws UTF-8 text with one font file, opened at each pixel size asked for, each
// size with its own glyph cache. Text is rasterised at the size it covers on screen (the font
// size times the renderer's current scale), so canvas-scaled labels stay sharp. Borrows the
// renderer, which must outlive it. Not copyable.
class TextRenderer {
public:
    struct Options {
        // Empty: Font::DefaultPath().
        std::string fontPath;
        int faceIndex = 0;
    };

    // Fails with NotFound when no font file is configured or found, BadData when it cannot be
    // read.
    static base::Result<std::unique_ptr<TextRenderer>> Create(Renderer& renderer,
                                                              const Options& options);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Lays the text out in a box of boxSize units (a width of 0 never wraps). pixelScale is
    // the number of screen pixels per unit the layout will be drawn at.
    TextLayout Layout(std::string_view text, const TextStyle& style, Vector2 boxSize,
                      float pixelScale = 1.0f);
    // The size the text takes when wrapped to maxWidth (0: unbounded).
    Vector2 Measure(std::string_view text, const TextStyle& style, float maxWidth = 0.0f);
    // Draws a layout with the box's top-left corner at `origin`, in current units.
    void Draw(const TextLayout& layout, Vector2 origin);
    // Lays out at the renderer's current scale and draws; for text that changes every frame.
    void DrawText(std::string_view text, const RectF& box, const TextStyle& style);

    const std::string& fontPath() const { return m_fontPath; }
    size_t cachedGlyphCount() const;
    int atlasPageCount() const;

private:
    struct SizedFont;
    TextRenderer(Renderer& renderer, std::string fontPath, int faceIndex,
                 std::unique_ptr<SizedFont> first);
    SizedFont* FontForPixels(int pixelSize);
    static int PixelSizeFor(float fontSize, float pixelScale);

    Renderer& m_renderer;
    std::unique_ptr<GlyphAtlas> m_atlas;  // shared by every size; outlives m_fonts
    std::string m_fontPath;
    int m_faceIndex;
    std::map<int, std::unique_ptr<SizedFont>> m_fonts;
};

}  // namespace engine
