/*
 * Turns UTF-8 text into textured quads. Layout picks a whole pixel size from the font size and the
 * scale, measures with that size's glyph cache and records both the size and its pixels per unit
 * in the result. Draw uses the recorded size to find the same cache again, fetches each glyph
 * picture from the shared atlas and hands it to the renderer. Sized fonts are made on first use,
 * derived from one already in the map, and kept until the renderer of the text is destroyed.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// PixelSizeFor clamps to this, so larger text is drawn from 512-pixel glyphs and scaled up.
constexpr int MaxPixelSize = 512;
// The size a font is first opened at, to prove the file readable.
constexpr int ProbePixelSize = 32;

}  // namespace

// Members are destroyed in reverse order, so the cache goes before the font it was built on.
struct TextRenderer::SizedFont {
    std::unique_ptr<Font> font;
    std::unique_ptr<GlyphCache> glyphs;
};

namespace {

// Metrics of one sized font, converted to units.
class SizedMetrics : public TextMetrics {
public:
    // Holds references only, so it must not outlive the sized font; Layout keeps it on the stack
    // for one call.
    SizedMetrics(GlyphCache& glyphs, Font& font, float pixelsPerUnit)
        : m_glyphs(glyphs), m_font(font), m_pixelsPerUnit(pixelsPerUnit) {}
    float Advance(char32_t codepoint) override {
        return m_glyphs.Advance(codepoint) / m_pixelsPerUnit;
    }
    float LineHeight() override { return static_cast<float>(m_font.lineSkip()) / m_pixelsPerUnit; }

private:
    GlyphCache& m_glyphs;
    Font& m_font;
    float m_pixelsPerUnit;
};

// Baked glyphs carry their colour and take only the alpha; white ones take the whole colour.
Color GlyphTint(const GlyphCache::Glyph& glyph, Color color) {
    return glyph.baked ? Color::White().WithAlpha(color.a) : color;
}

}  // namespace

base::Result<std::unique_ptr<TextRenderer>> TextRenderer::Create(Renderer& renderer,
                                                                 const Options& options) {
    // The path given in the options wins; the default is looked up only when that one is empty.
    std::string path = options.fontPath.empty() ? Font::DefaultPath() : options.fontPath;
    if (path.empty()) {
        return base::Error::Make(base::Error::Code::NotFound,
                                 "no CJK font found (install fonts-noto-cjk or set TOBIRUNE_FONT)");
    }
    base::Result<std::unique_ptr<Font>> probe = Font::Open(path, ProbePixelSize, options.faceIndex);
    if (!probe) return probe.error();
    auto first = std::make_unique<SizedFont>();
    first->font = std::move(probe).value();
    first->glyphs = nullptr;  // made by the constructor, once the atlas exists
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<TextRenderer>(
        new TextRenderer(renderer, std::move(path), options.faceIndex, std::move(first)));
}

TextRenderer::TextRenderer(Renderer& renderer, std::string fontPath, int faceIndex,
                           std::unique_ptr<SizedFont> first)
    : m_renderer(renderer),
      m_atlas(std::make_unique<GlyphAtlas>(renderer)),
      m_fontPath(std::move(fontPath)),
      m_faceIndex(faceIndex) {
    // The atlas already exists here, because members are initialised before the body runs. The
    // entry added below keeps m_fonts from ever being empty, which FontForPixels relies on.
    first->glyphs = std::make_unique<GlyphCache>(*m_atlas, *first->font);
    const int size = first->font->pixelSize();
    m_fonts.emplace(size, std::move(first));
}

// Defined here because destroying the unique_ptr members needs the complete types, which the
// header only declares.
TextRenderer::~TextRenderer() = default;

// Rounds to the nearest whole pixel: 60 units at scale 0.5 give 30. The lower bound of 1 keeps
// tiny text from asking for size 0.
int TextRenderer::PixelSizeFor(float fontSize, float pixelScale) {
    const long size = std::lround(fontSize * pixelScale);
    return static_cast<int>(std::clamp<long>(size, 1, MaxPixelSize));
}

TextRenderer::SizedFont* TextRenderer::FontForPixels(int pixelSize) {
    auto found = m_fonts.find(pixelSize);
    if (found != m_fonts.end()) return found->second.get();
    // Every size shares the face opened first: a size costs no second read of the font file.
    auto sized = std::make_unique<SizedFont>();
    // Any entry will do as the source, since they share one face; begin() is valid because the
    // constructor added the first.
    sized->font = m_fonts.begin()->second->font->Resized(pixelSize);
    sized->glyphs = std::make_unique<GlyphCache>(*m_atlas, *sized->font);
    // The map holds pointers, so the one returned stays valid when more sizes are added.
    return m_fonts.emplace(pixelSize, std::move(sized)).first->second.get();
}

TextLayout TextRenderer::Layout(std::string_view text, const TextStyle& style, Vector2 boxSize,
                                float pixelScale) {
    // Also keeps the division by fontSize below from dividing by zero.
    if (style.fontSize <= 0.0f || pixelScale <= 0.0f) return {};
    const int pixelSize = PixelSizeFor(style.fontSize, pixelScale);
    SizedFont* sized = FontForPixels(pixelSize);
    if (!sized) return {};
    // Taken from the rounded size, not from pixelScale, so that advances match the glyphs really
    // used. A size of 15 at scale 1.5 asks for 22.5 pixels, gets 23, and has 23 / 15 = 1.533
    // pixels per unit.
    const float pixelsPerUnit = static_cast<float>(pixelSize) / style.fontSize;
    SizedMetrics metrics(*sized->glyphs, *sized->font, pixelsPerUnit);
    TextLayout layout =
        LayoutText(RichText::Parse(text, style.color, style.richText), metrics, style, boxSize);
    layout.fontPixelSize = pixelSize;
    layout.pixelsPerUnit = pixelsPerUnit;
    return layout;
}

// Measures at one pixel per unit. A layout made for another scale can use a differently rounded
// font size, so its size may differ slightly.
Vector2 TextRenderer::Measure(std::string_view text, const TextStyle& style, float maxWidth) {
    TextStyle measuring = style;
    measuring.alignment = TextAnchor::UpperLeft;
    return Layout(text, measuring, {maxWidth, 0.0f}).size;
}

void TextRenderer::Draw(const TextLayout& layout, Vector2 origin) {
    if (layout.glyphs.empty()) return;
    SizedFont* sized = FontForPixels(layout.fontPixelSize);
    if (!sized) return;
    const Matrix2D& transform = m_renderer.transform();
    const float unitsPerPixel = 1.0f / layout.pixelsPerUnit;
    // Glyph pictures are made for this scale: place them on whole pixels at their own size.
    const bool pixelExact =
        IsAxisAligned(transform) && std::fabs(transform.a - transform.d) < 1e-4f &&
        std::fabs(transform.a - layout.pixelsPerUnit) < 0.02f * layout.pixelsPerUnit;
    if (pixelExact) {
        // A copy, since the next line resets the renderer's matrix while the old one is still
        // needed to map each glyph and to be put back.
        const Matrix2D saved = transform;
        m_renderer.m_transform = Matrix2D{};
        for (const TextLayout::Glyph& placed : layout.glyphs) {
            const GlyphCache::Glyph glyph = sized->glyphs->Get(placed.codepoint, placed.color);
            if (glyph.page < 0 || glyph.ink.IsEmpty()) continue;
            const Vector2 p = saved.Apply({origin.x + placed.x, origin.y + placed.y});
            // At its own size only the inked part of the picture changes pixels.
            const RectF target{std::round(p.x) + (glyph.ink.x - glyph.source.x),
                               std::round(p.y) + (glyph.ink.y - glyph.source.y), glyph.ink.width,
                               glyph.ink.height};
            m_renderer.DrawQuad(&m_atlas->page(glyph.page), glyph.ink, target,
                                GlyphTint(glyph, placed.color));
        }
        m_renderer.m_transform = saved;
        return;
    }
    // Here the target is in units and the renderer's transform does the scaling: a picture 24
    // pixels wide at 1.5 pixels per unit covers 16 units.
    for (const TextLayout::Glyph& placed : layout.glyphs) {
        const GlyphCache::Glyph glyph = sized->glyphs->Get(placed.codepoint, placed.color);
        if (glyph.page < 0) continue;
        const RectF target{origin.x + placed.x, origin.y + placed.y,
                           glyph.source.width * unitsPerPixel, glyph.source.height * unitsPerPixel};
        m_renderer.DrawQuad(&m_atlas->page(glyph.page), glyph.source, target,
                            GlyphTint(glyph, placed.color));
    }
}

void TextRenderer::DrawText(std::string_view text, const RectF& box, const TextStyle& style) {
    // The current scale picks the font size, which lets Draw take the whole-pixel path under a
    // plain uniform scale.
    const TextLayout layout =
        Layout(text, style, {box.width, box.height}, ScaleFactor(m_renderer.transform()));
    Draw(layout, {box.x, box.y});
}

// A character used at several sizes counts once or more for each of them.
size_t TextRenderer::cachedGlyphCount() const {
    size_t count = 0;
    for (const auto& [size, sized] : m_fonts) count += sized->glyphs->size();
    return count;
}

int TextRenderer::atlasPageCount() const { return m_atlas->pageCount(); }

}  // namespace engine
