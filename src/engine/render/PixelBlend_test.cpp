#include "engine/render/PixelBlend.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// SDL's blended fill of one channel: the colour premultiplied, the destination scaled by the
// inverse alpha, both rounded down; the alpha channel adds the alpha itself.
int ExpectedBlend(int destination, int color, int alpha) {
    return (255 - alpha) * destination / 255 + color * alpha / 255;
}

std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 255u; }

TEST(PixelBlendTest, EveryAlphaOverEveryByteMatchesTheRoundedDownBlend) {
    // One row per alpha; pixel d holds the byte d in every channel. Odd widths reach the
    // loop's tail after its four-pixel steps.
    constexpr int Width = 256, Height = 256;
    constexpr int Red = 16, Green = 8, Blue = 0, Alpha = 24;
    std::vector<std::uint32_t> pixels(Width * Height);
    for (int y = 0; y < Height; ++y) {
        for (int d = 0; d < Width; ++d) pixels[y * Width + d] = 0x01010101u * d;
    }
    const Rgba8 base{77, 200, 255, 0};
    for (int alpha = 0; alpha < Height; ++alpha) {
        Rgba8 color = base;
        color.a = static_cast<std::uint8_t>(alpha);
        const int start = alpha % 3;
        BlendFill({reinterpret_cast<std::uint8_t*>(pixels.data()), Width * 4, Width, Height},
                  {start, alpha, Width - start, 1},
                  PremultipliedPixel(color, Red, Green, Blue, Alpha), color.a);
        for (int d = 0; d < Width; ++d) {
            const std::uint32_t got = pixels[alpha * Width + d];
            if (d < start) {
                ASSERT_EQ(got, 0x01010101u * d) << "left of the rectangle, alpha " << alpha;
                continue;
            }
            ASSERT_EQ(Channel(got, Red), ExpectedBlend(d, base.r, alpha)) << alpha << " " << d;
            ASSERT_EQ(Channel(got, Green), ExpectedBlend(d, base.g, alpha)) << alpha << " " << d;
            ASSERT_EQ(Channel(got, Blue), ExpectedBlend(d, base.b, alpha)) << alpha << " " << d;
            ASSERT_EQ(Channel(got, Alpha), ExpectedBlend(d, 255, alpha)) << alpha << " " << d;
        }
    }
}

TEST(PixelBlendTest, CutsTheRectangleToTheRows) {
    std::vector<std::uint32_t> pixels(6 * 4, 0xFF000000u);
    BlendFill({reinterpret_cast<std::uint8_t*>(pixels.data()), 6 * 4, 5, 3}, {-2, 1, 20, 20},
              PremultipliedPixel({255, 255, 255, 255}, 16, 8, 0, 24), 255);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Row 3 and column 5 are outside the 5x3 rows (padding and the row past them).
            const bool inside = y >= 1 && y < 3 && x < 5;
            EXPECT_EQ(pixels[y * 6 + x], inside ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
        }
    }
}

// A translucent (or opaque) fill over a known background, drawn by the renderer off screen (the
// direct loops) and into a render texture (SDL's own fills): both match the expected blend.
struct FillCase {
    const char* name;
    Rgba8 background;
    Rgba8 fill;
    // Where the fill lands on the 40x12 frame, and the clip around it (unset: none).
    RectF rect;
    std::optional<RectF> clip;
};

class TranslucentFillTest : public testing::TestWithParam<FillCase> {
protected:
    static void DrawScene(Renderer& renderer, const FillCase& c) {
        // Opaque columns of different backgrounds, so many byte patterns meet the fill.
        for (int x = 0; x < 40; ++x) {
            const Rgba8 column{static_cast<std::uint8_t>(c.background.r + x * 5),
                               static_cast<std::uint8_t>(c.background.g + x * 3),
                               static_cast<std::uint8_t>(c.background.b - x * 6), c.background.a};
            renderer.FillRect({static_cast<float>(x), 0, 1, 12}, column.ToColor());
        }
        if (c.clip) renderer.PushClip(*c.clip);
        renderer.FillRect(c.rect, c.fill.ToColor());
        if (c.clip) renderer.PopClip();
    }
};

TEST_P(TranslucentFillTest, MatchesSdlsBlendAndTheExpectedBytes) {
    const FillCase& c = GetParam();
    auto renderer = Renderer::CreateOffscreen({40, 12});
    ASSERT_TRUE(renderer.ok());
    (*renderer)->BeginFrame(Color::Clear());
    DrawScene(**renderer, c);
    auto direct = (*renderer)->ReadPixels();
    ASSERT_TRUE(direct.ok());

    auto texture = RenderTexture::Create(**renderer, {40, 12});
    ASSERT_TRUE(texture.ok());
    (*renderer)->PushTarget(*texture, Color::Clear());
    DrawScene(**renderer, c);
    auto sdl = (*renderer)->ReadPixels();
    ASSERT_TRUE(sdl.ok());
    (*renderer)->PopTarget();

    const RectF inside = c.clip ? c.rect.Intersect(*c.clip) : c.rect;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 40; ++x) {
            const Rgba8 got = direct->Pixel(x, y);
            ASSERT_EQ(got, sdl->Pixel(x, y)) << c.name << " at " << x << "," << y;
            // A clear background draws nothing: the frame stays transparent black.
            const Rgba8 under =
                c.background.a == 0
                    ? Rgba8{}
                    : Rgba8{static_cast<std::uint8_t>(c.background.r + x * 5),
                            static_cast<std::uint8_t>(c.background.g + x * 3),
                            static_cast<std::uint8_t>(c.background.b - x * 6), c.background.a};
            if (!inside.Contains({x + 0.5f, y + 0.5f})) {
                ASSERT_EQ(got, under) << c.name << " outside at " << x << "," << y;
                continue;
            }
            const int a = c.fill.a;
            const Rgba8 expected{static_cast<std::uint8_t>(ExpectedBlend(under.r, c.fill.r, a)),
                                 static_cast<std::uint8_t>(ExpectedBlend(under.g, c.fill.g, a)),
                                 static_cast<std::uint8_t>(ExpectedBlend(under.b, c.fill.b, a)),
                                 static_cast<std::uint8_t>(ExpectedBlend(under.a, 255, a))};
            ASSERT_EQ(got, expected) << c.name << " at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fills, TranslucentFillTest,
    testing::Values(
        FillCase{"HalfBlackDim", {20, 40, 250, 255}, {0, 0, 0, 128}, {0, 0, 40, 12}, {}},
        FillCase{"DialogShade", {60, 10, 255, 255}, {27, 15, 34, 160}, {3, 2, 33, 9}, {}},
        FillCase{"FaintWhite", {0, 100, 240, 255}, {255, 255, 255, 1}, {5, 1, 30, 10}, {}},
        FillCase{"Opaque", {1, 2, 250, 255}, {200, 90, 30, 255}, {4, 3, 30, 6}, {}},
        FillCase{"NearlyOpaque", {1, 2, 250, 255}, {200, 90, 30, 254}, {0, 0, 40, 12}, {}},
        FillCase{"OverTransparent", {10, 20, 240, 0}, {255, 128, 0, 100}, {0, 0, 40, 12}, {}},
        FillCase{"PastTheEdges", {30, 30, 250, 255}, {90, 200, 10, 77}, {-8, -3, 30, 40}, {}},
        FillCase{
            "Clipped", {30, 30, 250, 255}, {90, 200, 10, 77}, {0, 0, 40, 12}, RectF{7, 3, 17, 5}}),
    [](const testing::TestParamInfo<FillCase>& info) { return info.param.name; });

// A tinted texture over a known background, drawn off screen (the direct loop) and into a
// render texture (SDL's blit): the pixels agree to within one step per channel.
struct CopyCase {
    const char* name;
    Rgba8 tint;
    // Where the 16x8 texture lands on the 40x12 frame, and the clip around it.
    RectF rect;
    std::optional<RectF> clip;
    bool onGlyphPage = false;
};

class TintedCopyTest : public testing::TestWithParam<CopyCase> {};

TEST_P(TintedCopyTest, MatchesSdlsBlit) {
    const CopyCase& c = GetParam();
    auto renderer = Renderer::CreateOffscreen({40, 12});
    ASSERT_TRUE(renderer.ok());
    // Every alpha from clear to opaque across the picture, colours varying with it.
    Bitmap picture = Bitmap::Filled(16, 8, {});
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int alpha = (x * 8 + y) * 255 / 127;
            picture.SetPixel(
                x, y,
                {static_cast<std::uint8_t>(255 - x * 9), static_cast<std::uint8_t>(y * 30 + 10),
                 static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(alpha)});
        }
    }
    auto texture = Texture::FromImage(**renderer, picture);
    ASSERT_TRUE(texture.ok());
    // The same picture on a glyph page, whose pixels are in the frame's own layout (SDL picks
    // another blitter for those).
    GlyphAtlas atlas(**renderer);
    const GlyphAtlas::Slot slot = atlas.Allocate(16, 8);
    ASSERT_EQ(slot.page, 0);
    std::vector<std::uint32_t> argb(16 * 8);
    for (int i = 0; i < 16 * 8; ++i) {
        const std::uint8_t* p = &picture.pixels()[i * 4];
        argb[i] =
            std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }
    atlas.Upload(slot, 16, 8, argb.data(), 16 * 4);
    const auto draw = [&](Renderer& r) {
        for (int x = 0; x < 40; ++x) {
            const Rgba8 column{static_cast<std::uint8_t>(x * 6),
                               static_cast<std::uint8_t>(250 - x * 5),
                               static_cast<std::uint8_t>(x * 3 + 40), 255};
            r.FillRect({static_cast<float>(x), 0, 1, 12}, column.ToColor());
        }
        if (c.clip) r.PushClip(*c.clip);
        SpriteStyle style;
        style.tint = c.tint.ToColor();
        if (c.onGlyphPage) {
            style.sourceRect = RectF{static_cast<float>(slot.x), static_cast<float>(slot.y), 16, 8};
            r.DrawTexture(atlas.page(0), c.rect, style);
        } else {
            r.DrawTexture(*texture, c.rect, style);
        }
        if (c.clip) r.PopClip();
    };
    (*renderer)->BeginFrame(Color::Clear());
    draw(**renderer);
    auto direct = (*renderer)->ReadPixels();
    ASSERT_TRUE(direct.ok());
    auto target = RenderTexture::Create(**renderer, {40, 12});
    ASSERT_TRUE(target.ok());
    (*renderer)->PushTarget(*target, Color::Clear());
    draw(**renderer);
    auto sdl = (*renderer)->ReadPixels();
    ASSERT_TRUE(sdl.ok());
    (*renderer)->PopTarget();
    int changed = 0;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 40; ++x) {
            const Rgba8 got = direct->Pixel(x, y), expected = sdl->Pixel(x, y);
            const char* channels = "rgba";
            const int a[4] = {got.r, got.g, got.b, got.a};
            const int b[4] = {expected.r, expected.g, expected.b, expected.a};
            for (int i = 0; i < 4; ++i) {
                ASSERT_NEAR(a[i], b[i], 1)
                    << c.name << " " << channels[i] << " at " << x << "," << y;
            }
            const Rgba8 column{static_cast<std::uint8_t>(x * 6),
                               static_cast<std::uint8_t>(250 - x * 5),
                               static_cast<std::uint8_t>(x * 3 + 40), 255};
            if (!(got == column)) ++changed;
        }
    }
    EXPECT_GT(changed, 0) << c.name << ": the texture drew nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Copies, TintedCopyTest,
    testing::Values(CopyCase{"LabelColour", {230, 224, 235, 255}, {3, 2, 16, 8}, {}},
                    CopyCase{"FadedTint", {120, 200, 40, 128}, {20, 4, 16, 8}, {}},
                    CopyCase{"WhiteFading", {255, 255, 255, 90}, {10, 1, 16, 8}, {}},
                    CopyCase{"Untinted", {255, 255, 255, 255}, {10, 1, 16, 8}, {}},
                    CopyCase{"UntintedGlyphPage", {255, 255, 255, 255}, {10, 1, 16, 8}, {}, true},
                    CopyCase{"FadedGlyphPage", {255, 255, 255, 128}, {10, 1, 16, 8}, {}, true},
                    CopyCase{"TintedGlyphPage", {120, 200, 40, 255}, {7, 3, 16, 8}, {}, true},
                    CopyCase{"PastTheEdge", {200, 10, 90, 250}, {30, -3, 16, 8}, {}},
                    CopyCase{"Clipped", {200, 10, 90, 200}, {5, 2, 16, 8}, RectF{9, 4, 7, 3}}),
    [](const testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
