/*
 * Draws real text into an offscreen renderer and judges the pixels read back. The fixture makes a
 * 400x200 frame on a black background and a text renderer on top of it; a test draws, then either
 * counts ink inside and outside a rectangle or inspects the pixels itself. Other tests look at
 * layouts, at the number of cached glyphs and at atlas pages. Most limits are loose, because glyph
 * shapes depend on the font installed.
 */
#include "engine/render/TextRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/Bitmap.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// The same opaque black in both forms; they must agree, because any pixel that differs from
// BackgroundPixel counts as ink.
constexpr Color Background{0, 0, 0, 1};
constexpr Rgba8 BackgroundPixel{0, 0, 0, 255};

class TextRendererTest : public testing::Test {
protected:
    void SetUp() override {
        // Without a font the fixture's tests are skipped rather than failed. The macro returns
        // from SetUp, so nothing below it runs.
        if (Font::DefaultPath().empty()) GTEST_SKIP() << "no CJK font installed (fonts-noto-cjk)";
        m_renderer = std::move(Renderer::CreateOffscreen({400, 200})).value();
        auto text = TextRenderer::Create(*m_renderer, {});
        ASSERT_TRUE(text.ok()) << text.error().message;
        m_text = std::move(text).value();
        // The frame is begun here so that a test can draw at once; a test that needs a clean frame
        // later calls BeginFrame again.
        m_renderer->BeginFrame(Background);
    }

    // Ink pixels (not background) inside and outside a rectangle.
    struct Ink {
        int inside = 0;
        int outside = 0;
        RectF bounds;
    };
    // The box is in frame pixels, whatever transform the text was drawn with. Faint edge pixels
    // count as ink too.
    Ink CountInk(const RectF& box) {
        const Bitmap frame = std::move(m_renderer->ReadPixels()).value();
        Ink ink;
        // Starts as an inside-out rectangle, so the first ink pixel sets all four sides; right
        // stays at -1 when there is none.
        int left = frame.width(), top = frame.height(), right = -1, bottom = -1;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                if (frame.Pixel(x, y) == BackgroundPixel) continue;
                (box.Contains({x + 0.5f, y + 0.5f}) ? ink.inside : ink.outside)++;
                left = std::min(left, x), top = std::min(top, y);
                right = std::max(right, x), bottom = std::max(bottom, y);
            }
        }
        // Both end pixels belong to the bounds, hence the + 1: ink from column 10 to 12 is 3 wide.
        // With no ink the bounds keep their default.
        if (right >= 0)
            ink.bounds = {float(left), float(top), float(right - left + 1),
                          float(bottom - top + 1)};
        return ink;
    }

    // Declared before m_text and so destroyed after it, since the text renderer borrows this one.
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<TextRenderer> m_text;
};

TEST_F(TextRendererTest, DrawsJapaneseTextInsideItsBox) {
    const RectF box{20, 20, 300, 60};
    TextStyle style;
    style.fontSize = 32;
    m_text->DrawText("こんにちは、世界", box, style);
    const Ink ink = CountInk(box);
    EXPECT_GT(ink.inside, 200);
    EXPECT_EQ(ink.outside, 0);
    // The text has eight different characters, the comma included.
    EXPECT_GE(m_text->cachedGlyphCount(), 8u);
}

TEST_F(TextRendererTest, NarrowerBoxesMakeMoreLines) {
    TextStyle style;
    style.fontSize = 24;
    // Thirty-three characters; at about 24 units each they take 792, just under the 800 of the
    // wide box. Eight fit in 200, so the narrow box needs at least four lines.
    const std::string text = "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。";
    const auto wide = m_text->Layout(text, style, {800, 0});
    const auto narrow = m_text->Layout(text, style, {200, 0});
    EXPECT_EQ(wide.lines.size(), 1u);
    EXPECT_GE(narrow.lines.size(), 4u);
    for (const auto& line : narrow.lines) EXPECT_LE(line.width, 200.0f);
    EXPECT_GT(narrow.size.y, wide.size.y * 3);

    const Vector2 measured = m_text->Measure(text, style, 200);
    // Exact equality holds because both calls use the default of one pixel per unit and the same
    // width.
    EXPECT_EQ(measured, narrow.size);
}

TEST_F(TextRendererTest, ColourTagsColourTheirCharacters) {
    TextStyle style;
    style.fontSize = 40;
    style.color = {0, 0, 1, 1};
    m_text->DrawText("青<color=#FF0000>赤</color>", {0, 0, 400, 100}, style);
    const Bitmap frame = std::move(m_renderer->ReadPixels()).value();
    int blue = 0, red = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 400; ++x) {
            const Rgba8 c = frame.Pixel(x, y);
            // The thresholds pass over the dim edge pixels, where the colour is blended with the
            // black background.
            if (c.b > 200 && c.r < 30) ++blue;
            if (c.r > 200 && c.b < 30) {
                ++red;
                // The first character is about 40 pixels wide, so red this far left would mean the
                // tag had coloured it as well.
                EXPECT_GT(x, 30) << "red ink only on the second character";
            }
        }
    }
    EXPECT_GT(blue, 30);
    EXPECT_GT(red, 30);
}

TEST_F(TextRendererTest, CentresTextAndStaysSharpWhenScaled) {
    TextStyle style;
    style.fontSize = 60;
    style.alignment = TextAnchor::MiddleCenter;
    // Drawn in units at half scale: the 800x400 box covers the whole 400x200 frame.
    m_renderer->PushTransform(Matrix2D::Scale({0.5f, 0.5f}));
    m_text->DrawText("中央", {0, 0, 800, 400}, style);
    m_renderer->PopTransform();
    const Ink ink = CountInk({0, 0, 400, 200});
    ASSERT_GT(ink.inside, 0);
    const float centreX = ink.bounds.x + ink.bounds.width / 2;
    const float centreY = ink.bounds.y + ink.bounds.height / 2;
    // The box's centre, (400, 200) in units, lands on (200, 100) in pixels. The vertical limit is
    // wider because the line is centred by its height, not by the ink in it.
    EXPECT_NEAR(centreX, 200, 4);
    EXPECT_NEAR(centreY, 100, 8);
    // 60 units at half scale: glyphs about 30 pixels high, rasterised at that size.
    EXPECT_NEAR(ink.bounds.height, 27, 6);
}

TEST_F(TextRendererTest, ClipHidesTextOutsideIt) {
    TextStyle style;
    style.fontSize = 40;
    // The clip ends at row 20, inside the 40-unit characters, so they must be cut and not merely
    // left out.
    m_renderer->PushClip({0, 0, 400, 20});
    m_text->DrawText("あいうえお", {0, 0, 400, 100}, style);
    m_renderer->PopClip();
    const Ink ink = CountInk({0, 0, 400, 20});
    EXPECT_GT(ink.inside, 0);
    EXPECT_EQ(ink.outside, 0);
}

TEST_F(TextRendererTest, SizesAndColoursShareTheAtlas) {
    TextStyle style;
    // Eight sizes from 12 to 40, each with a colour of its own, times eight different characters:
    // 64 cached glyphs.
    for (int size = 12; size <= 40; size += 4) {
        style.fontSize = static_cast<float>(size);
        style.color = {size / 40.0f, 0.5f, 0.5f, 1};
        m_text->DrawText("設定アルバムOK", {0, 0, 400, 100}, style);
    }
    EXPECT_EQ(m_text->cachedGlyphCount(), 8u * 8u);
    EXPECT_EQ(m_text->atlasPageCount(), 1);
    // A second draw renders nothing new.
    m_text->DrawText("設定アルバムOK", {0, 0, 400, 100}, style);
    EXPECT_EQ(m_text->cachedGlyphCount(), 8u * 8u);
}

TEST_F(TextRendererTest, GlyphsBeyondTheFirstPageGoOnAnotherAndStillDraw) {
    TextStyle style;
    style.fontSize = 64;
    // A hundred distinct large kanji are more than the first page holds.
    std::string many;
    // The last code point is U+4E63, the second one drawn alone below.
    for (char32_t codepoint = U'\u4e00'; codepoint < U'\u4e00' + 100; ++codepoint) {
        // Three-byte UTF-8, which covers this whole range: U+4E00 becomes E4 B8 80.
        many += static_cast<char>(0xe0 | (codepoint >> 12));
        many += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3f));
        many += static_cast<char>(0x80 | (codepoint & 0x3f));
    }
    // The lines run far below the frame, but Draw fetches every glyph of a layout, visible or not,
    // so all hundred reach the atlas.
    m_text->DrawText(many, {0, 0, 400, 200}, style);
    EXPECT_GE(m_text->atlasPageCount(), 2);
    // The last ones came from the later page, the first ones from the first: both draw.
    for (const char* text : {"\u4e00", "\u4e63"}) {
        // Clears the frame, so the ink counted belongs to this one character.
        m_renderer->BeginFrame(Background);
        const RectF box{20, 20, 100, 100};
        m_text->DrawText(text, box, style);
        const Ink ink = CountInk(box);
        EXPECT_GT(ink.inside, 200) << text;
        EXPECT_EQ(ink.outside, 0) << text;
    }
}

TEST_F(TextRendererTest, ColourTweensStayBoundedAndKeepTheirColour) {
    TextStyle style;
    style.fontSize = 40;
    // A hundred different colours for one character at one size. If each were baked, the cache
    // would hold a hundred pictures.
    for (int step = 0; step < 100; ++step) {
        style.color = {step / 100.0f, 0, 1 - step / 100.0f, 1};
        m_text->DrawText("色", {0, 0, 400, 100}, style);
    }
    // One picture for each baked colour, plus the one that is tinted for the rest.
    EXPECT_LE(m_text->cachedGlyphCount(), GlyphCache::MaxBakedColours + 1);
    // Past the limit the colour still shows, as a tint.
    m_renderer->BeginFrame(Background);
    // The loop stopped at 0.99 red with a little blue, so pure red is a colour the cache has not
    // seen.
    style.color = {1, 0, 0, 1};
    m_text->DrawText("色", {0, 0, 400, 100}, style);
    const Bitmap frame = std::move(m_renderer->ReadPixels()).value();
    int red = 0, other = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const Rgba8 c = frame.Pixel(x, y);
            if (c == BackgroundPixel) continue;
            (c.g == 0 && c.b == 0 ? red : other)++;
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_EQ(other, 0);
}

TEST(TextRendererCreateTest, MissingFontFileIsNotFound) {
    auto renderer = std::move(Renderer::CreateOffscreen({10, 10})).value();
    auto text = TextRenderer::Create(*renderer, {"/nonexistent/font.ttc", 0});
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error().code, base::Error::Code::NotFound);
}

// Every size of a renderer shares one face, switched to the size in use: text drawn after other
// sizes must come out as a renderer that only ever drew that size draws it, and the metrics of a
// resized font must be those of the font opened afresh at that size.
TEST_F(TextRendererTest, SizesSharingAFaceDrawAndMeasureAsFreshOnes) {
    const std::string path = Font::DefaultPath();
    auto opened = Font::Open(path, 20);
    ASSERT_TRUE(opened.ok());
    const std::unique_ptr<Font> resized = (*opened)->Resized(41);
    auto fresh = Font::Open(path, 41);
    ASSERT_TRUE(fresh.ok());
    // Two rounds, so that the resized font is measured again after the shared face has served the
    // other size.
    for (int round = 0; round < 2; ++round) {
        EXPECT_GT((*opened)->Advance(U'W'), 0);  // the shared face goes back to 20 between
        EXPECT_EQ(resized->pixelSize(), 41);
        EXPECT_EQ(resized->height(), (*fresh)->height());
        EXPECT_EQ(resized->lineSkip(), (*fresh)->lineSkip());
        EXPECT_EQ(resized->Advance(U'W'), (*fresh)->Advance(U'W'));
        EXPECT_EQ(resized->Advance(U'あ'), (*fresh)->Advance(U'あ'));
        EXPECT_LT((*opened)->Advance(U'W'), resized->Advance(U'W'));
    }

    // The comparison covers only the lower half of the frame; the other texts are placed in boxes
    // that end at row 100.
    const RectF target{0, 100, 400, 100};
    TextStyle big;
    big.fontSize = 41.0f;
    TextStyle small;
    small.fontSize = 17.0f;
    // This renderer draws other sizes before and between; the other only the target.
    m_text->DrawText("小さな字 small", {0, 0, 400, 40}, small);
    m_text->DrawText("大きな字", {0, 40, 400, 60}, big);
    m_text->DrawText("ほかの字 other", {0, 60, 400, 40}, small);
    m_text->DrawText("大きな字 Big", target, big);
    const Bitmap mixed = std::move(m_renderer->ReadPixels()).value();
    auto alone = std::move(Renderer::CreateOffscreen({400, 200})).value();
    auto aloneText = std::move(TextRenderer::Create(*alone, {})).value();
    alone->BeginFrame(Background);
    aloneText->DrawText("大きな字 Big", target, big);
    const Bitmap expected = std::move(alone->ReadPixels()).value();
    int ink = 0, differing = 0;
    for (int y = 100; y < 200; ++y) {
        for (int x = 0; x < 400; ++x) {
            if (expected.Pixel(x, y) != BackgroundPixel) ++ink;
            if (mixed.Pixel(x, y) != expected.Pixel(x, y)) ++differing;
        }
    }
    // Makes sure there was text to compare, as two blank areas would match as well.
    EXPECT_GT(ink, 500);
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace engine
