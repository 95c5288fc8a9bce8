/*
 * Checks drawing by its pixels: a test draws known shapes into a frame, reads the finished pixels
 * back and compares chosen points with colours worked out by hand. The fixture opens a black
 * 100x100 off-screen frame before each of its tests, so a test body only draws, calls Frame() and
 * compares. The later groups make their own renderers, for windows on SDL's dummy driver, for
 * translucent panels and for drawing into a texture. Sample points sit on both sides of an edge,
 * or where a likely mistake would give another colour.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

// The same opaque black in two forms: floats from 0 to 1 for drawing calls, bytes for comparing
// with pixels read back.
constexpr Color Background{0, 0, 0, 1};
constexpr Rgba8 BackgroundPixel{0, 0, 0, 255};
constexpr Rgba8 WhitePixel{255, 255, 255, 255};

// Draw colours written as bytes.
Color Bytes(int r, int g, int b, int a) {
    return Rgba8{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), std::uint8_t(a)}.ToColor();
}

class RendererTest : public testing::Test {
protected:
    void SetUp() override {
        auto created = Renderer::CreateOffscreen({100, 100});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null m_renderer.
        ASSERT_TRUE(created.ok()) << created.error().message;
        m_renderer = std::move(created).value();
        m_renderer->BeginFrame(Background);
    }

    // Uses EXPECT because ASSERT works only in functions returning void. After a failed read the
    // test goes on with an empty Bitmap.
    Bitmap Frame() {
        auto image = m_renderer->ReadPixels();
        EXPECT_TRUE(image.ok());
        return image.ok() ? std::move(image).value() : Bitmap();
    }

    // With a single colour throughout, the result shows tint, alpha and geometry alone, whichever
    // texel is sampled.
    Texture Solid(int width, int height, Rgba8 color) {
        return std::move(Texture::FromImage(*m_renderer, Bitmap::Filled(width, height, color)))
            .value();
    }

    // Textures made in a test body are locals, so they are destroyed before this renderer, which
    // lives as long as the fixture.
    std::unique_ptr<Renderer> m_renderer;
};

// Compares red, green and blue but not alpha. Tolerance 0 demands an exact match; the blending
// test passes 2 to allow for rounding.
void ExpectNear(Rgba8 actual, Rgba8 expected, int tolerance, const char* where) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
}

TEST_F(RendererTest, TintsASpriteAndLeavesTheRestAlone) {
    const Texture white = Solid(8, 8, WhitePixel);
    SpriteStyle style;
    style.tint = Bytes(255, 0, 0, 255);
    // The rectangle is x, y, width, height, so it covers pixels 10 to 29 both ways: (10, 10) is
    // the first one painted and (30, 30) the first one beyond.
    m_renderer->DrawTexture(white, {10, 10, 20, 20}, style);
    const Bitmap frame = Frame();
    ExpectNear(frame.Pixel(20, 20), {255, 0, 0, 255}, 0, "inside");
    ExpectNear(frame.Pixel(10, 10), {255, 0, 0, 255}, 0, "first pixel");
    ExpectNear(frame.Pixel(30, 30), BackgroundPixel, 0, "just past the corner");
    ExpectNear(frame.Pixel(9, 20), BackgroundPixel, 0, "left of it");
}

TEST_F(RendererTest, DrawsOnlyTheSourceRectangle) {
    // Left half red, right half blue.
    Bitmap picture = Bitmap::Filled(4, 2, {255, 0, 0, 255});
    for (int y = 0; y < 2; ++y) {
        for (int x = 2; x < 4; ++x) picture.SetPixel(x, y, {0, 0, 255, 255});
    }
    const Texture texture = std::move(Texture::FromImage(*m_renderer, picture)).value();
    SpriteStyle style;
    // sourceRect counts in texels, so x from 2 to 4 is the blue half. uvRect below counts in
    // fractions of the picture, so 0 to 0.5 is the red half.
    style.sourceRect = RectF{2, 0, 2, 2};
    m_renderer->DrawTexture(texture, {0, 0, 40, 40}, style);
    // Cleared so that the second draw is governed by uvRect alone.
    style.sourceRect.reset();
    style.uvRect = RectF{0, 0, 0.5f, 1};
    m_renderer->DrawTexture(texture, {50, 0, 40, 40}, style);
    const Bitmap frame = Frame();
    // Both points would show the other colour if the whole picture were drawn: x = 5 would fall on
    // texel 0 (5 / 40 * 4 = 0.5), which is red, and x = 85 on texel 3 (35 / 40 * 4 = 3.5), which
    // is blue.
    ExpectNear(frame.Pixel(5, 20), {0, 0, 255, 255}, 0, "source rect picks blue");
    ExpectNear(frame.Pixel(85, 20), {255, 0, 0, 255}, 0, "uv rect picks red");
}

TEST_F(RendererTest, RotatesAboutThePivot) {
    const Texture white = Solid(4, 4, WhitePixel);
    SpriteStyle style;
    // No pivot is set yet, so the turn is about the centre: the bar covering 20..80 by 45..55
    // comes to cover 45..55 by 20..80.
    style.rotationDegrees = 90;
    // A 60x10 bar centred on (50, 50) turns upright.
    m_renderer->DrawTexture(white, {20, 45, 60, 10}, style);
    // The same bar pivoting on its left end swings down from (20, 20).
    style.pivot = {0, 0.5f};
    // The pivot is a fraction of the rectangle, so {0, 0.5} is the middle of its left side, (20,
    // 20). Turned by 45 degrees, the bar reaches 40 pixels down the diagonal, and (40, 40) lies
    // about 28 along it.
    style.rotationDegrees = 45;
    m_renderer->DrawTexture(white, {20, 15, 40, 10}, style);
    const Bitmap frame = Frame();
    ExpectNear(frame.Pixel(50, 25), WhitePixel, 0, "upper part of the upright bar");
    ExpectNear(frame.Pixel(50, 75), WhitePixel, 0, "lower part of the upright bar");
    ExpectNear(frame.Pixel(25, 50), BackgroundPixel, 0, "where the bar lay before");
    ExpectNear(frame.Pixel(72, 50), BackgroundPixel, 0, "right end before turning");
    ExpectNear(frame.Pixel(40, 40), WhitePixel, 0, "diagonal bar's middle");
    // x = 57 is beyond the upright bar's 45..55, so only a second bar left unturned could whiten
    // this pixel.
    ExpectNear(frame.Pixel(57, 20), BackgroundPixel, 0, "the unturned diagonal bar");
}

TEST_F(RendererTest, BlendsByAlphaAndTintAlpha) {
    const Texture white = Solid(4, 4, WhitePixel);
    SpriteStyle half;
    half.alpha = 0.5f;
    m_renderer->DrawTexture(white, {0, 0, 20, 20}, half);
    SpriteStyle quarter;
    // The two alphas multiply: 128 / 255 * 0.5 is about 0.25, and white at that strength over
    // black gives 64.
    quarter.tint = Bytes(255, 255, 255, 128);
    quarter.alpha = 0.5f;
    m_renderer->DrawTexture(white, {30, 0, 20, 20}, quarter);
    m_renderer->FillRect({60, 0, 20, 20}, Bytes(0, 255, 0, 128));
    const Bitmap frame = Frame();
    // White at alpha 0.5 over black gives 127.5, which may round either way, hence the tolerance.
    ExpectNear(frame.Pixel(10, 10), {128, 128, 128, 255}, 2, "half");
    ExpectNear(frame.Pixel(40, 10), {64, 64, 64, 255}, 2, "tint alpha times alpha");
    ExpectNear(frame.Pixel(70, 10), {0, 128, 0, 255}, 2, "half-transparent fill");
}

TEST_F(RendererTest, ClipsToNestedRectanglesAndEmptyClipsDrawNothing) {
    m_renderer->PushClip({10, 10, 50, 50});
    m_renderer->PushClip({30, 30, 50, 50});  // meets the outer clip in 30..60
    m_renderer->FillRect({0, 0, 100, 100}, Color::White());
    m_renderer->PopClip();
    m_renderer->PushClip({70, 70, 10, 10});  // outside the outer clip: empty
    // An empty clip must not be taken for no clip at all. If it were, this red would cover the
    // frame, including the white left by the first fill.
    m_renderer->FillRect({0, 0, 100, 100}, Bytes(255, 0, 0, 255));
    m_renderer->PopClip();
    m_renderer->PopClip();
    // Both pushes are matched by pops, so no clip remains, which is reported as an empty optional
    // and not as a full-size rectangle.
    EXPECT_FALSE(m_renderer->clipRect().has_value());
    const Bitmap frame = Frame();
    ExpectNear(frame.Pixel(45, 45), WhitePixel, 0, "inside both clips");
    ExpectNear(frame.Pixel(20, 20), BackgroundPixel, 0, "inside only the outer clip");
    ExpectNear(frame.Pixel(65, 45), BackgroundPixel, 0, "inside only the inner clip");
    ExpectNear(frame.Pixel(75, 75), BackgroundPixel, 0, "under the empty clip");
}

TEST_F(RendererTest, DrawsInScaledUnitsAndClipsInThem) {
    m_renderer->PushTransform(Matrix2D::Scale({0.5f, 0.5f}));
    // The clip goes through the transform as well: 100x200 units become 50x100 pixels, so column
    // 49 is the last one painted. Taken as pixels, the clip would leave column 50 white.
    m_renderer->PushClip({0, 0, 100, 200});
    m_renderer->FillRect({0, 0, 200, 200}, Color::White());  // 100x100 pixels, clipped to 50 wide
    m_renderer->PopClip();
    m_renderer->PopTransform();
    const Bitmap frame = Frame();
    ExpectNear(frame.Pixel(49, 90), WhitePixel, 0, "inside");
    ExpectNear(frame.Pixel(50, 90), BackgroundPixel, 0, "clipped in units");
}

TEST_F(RendererTest, RoundsCornersWithSoftEdges) {
    m_renderer->FillRoundedRect({10, 10, 80, 60}, 20, Color::White());
    const Bitmap frame = Frame();
    // The corner's arc is centred on (30, 30) with radius 20, while this pixel's centre is about
    // 26 away from it, so it stays background.
    ExpectNear(frame.Pixel(11, 11), BackgroundPixel, 0, "cut corner");
    ExpectNear(frame.Pixel(50, 40), WhitePixel, 0, "centre");
    ExpectNear(frame.Pixel(50, 10), WhitePixel, 0, "straight top edge");
    ExpectNear(frame.Pixel(10, 40), WhitePixel, 0, "straight left edge");
    ExpectNear(frame.Pixel(89, 69), BackgroundPixel, 0, "cut lower-right corner");
    // Along the arc some pixels are partly covered.
    int partial = 0;
    // Scans the 20x20 square holding the upper-left arc and adds 1 for each pixel that is neither
    // nearly black nor nearly white. A hard-edged corner would give none.
    for (int x = 10; x < 30; ++x) {
        for (int y = 10; y < 30; ++y) {
            const int r = frame.Pixel(x, y).r;
            partial += r > 20 && r < 235;
        }
    }
    EXPECT_GT(partial, 5);
}

TEST_F(RendererTest, NineSliceKeepsCornersWhenStretched) {
    // 6x6: a 2-pixel red border around a green centre.
    Bitmap picture = Bitmap::Filled(6, 6, {255, 0, 0, 255});
    for (int y = 2; y < 4; ++y) {
        for (int x = 2; x < 4; ++x) picture.SetPixel(x, y, {0, 255, 0, 255});
    }
    const Texture texture = std::move(Texture::FromImage(*m_renderer, picture)).value();
    // The border is 2 texels on each side, drawn at scale 2, so it takes 4 pixels: rows 10 to 13
    // at the top and columns 86 to 89 on the right.
    m_renderer->DrawNineSlice(texture, {10, 10, 80, 40}, {2, 2, 2, 2, 2.0f});
    const Bitmap frame = Frame();
    ExpectNear(frame.Pixel(12, 12), {255, 0, 0, 255}, 0, "corner");
    ExpectNear(frame.Pixel(50, 12), {255, 0, 0, 255}, 0, "top edge keeps its 4 pixels");
    // A plain stretch would make the border about 13 pixels high and 27 wide, turning both this
    // point and (80, 30) red.
    ExpectNear(frame.Pixel(50, 15), {0, 255, 0, 255}, 0, "centre starts after the border");
    ExpectNear(frame.Pixel(87, 30), {255, 0, 0, 255}, 0, "right edge");
    ExpectNear(frame.Pixel(80, 30), {0, 255, 0, 255}, 0, "centre stretched");
}

TEST_F(RendererTest, ScreenshotDecodesBackToTheSamePixels) {
    m_renderer->FillRect({0, 0, 50, 100}, Bytes(200, 40, 10, 255));
    m_renderer->FillRoundedRect({55, 10, 40, 40}, 10, Bytes(10, 90, 250, 255));
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "shot.png").string();
    ASSERT_TRUE(m_renderer->SaveScreenshot(path).ok());
    auto decoded = Bitmap::Load(path);
    // Removed before the result is checked, so a failed decode does not leave the folder behind.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    // Nothing is drawn after the screenshot, so this reads the same frame. PNG is lossless, so
    // even the soft edges of the rounded corners must match exactly.
    const Bitmap frame = Frame();
    ASSERT_EQ(decoded->size(), frame.size());
    EXPECT_EQ(decoded->pixels(), frame.pixels());

    // The same round trip in memory, without a file.
    auto encoded = frame.EncodePng();
    ASSERT_TRUE(encoded.ok());
    auto again = Bitmap::Decode(std::as_bytes(std::span(*encoded)));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->pixels(), frame.pixels());
}

// The shipped title pictures (a JPEG, which the decoder converts, and PNGs with alpha, which it
// does not), junk and an empty buffer, decoded at once: each result is what Decode gives alone,
// in the same place.
TEST_F(RendererTest, DecodesSeveralPicturesAtOnceAsOneByOne) {
    std::vector<std::vector<std::byte>> files;
    for (const char* name : {"Title.jpg", "Logo_Studio.png", "Logo_Team.png"}) {
        std::ifstream in(std::string(TOBIRUNE_SOURCE_DIR "/content/pictures/Boot/") + name,
                         std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        // Stops here with the file's name if a picture cannot be read, since empty bytes would
        // otherwise pass as one more undecodable input.
        ASSERT_FALSE(text.empty()) << name;
        const auto bytes = std::as_bytes(std::span(text));
        // Copied because `text` ends with each pass, while the spans in `pictures` must stay valid
        // through all the decoding below.
        files.emplace_back(bytes.begin(), bytes.end());
    }
    const std::string junk = "not a picture at all";
    // The bad inputs stand between good ones, at 1 and 3, so dropping a failure or returning
    // results out of order would shift the good pictures and be noticed.
    const std::vector<std::span<const std::byte>> pictures{
        files[0], std::as_bytes(std::span(junk)), files[1], {}, files[2]};
    const std::vector<base::Result<Bitmap>> together = Bitmap::DecodeAll(pictures);
    ASSERT_EQ(together.size(), pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        const base::Result<Bitmap> alone = Bitmap::Decode(pictures[i]);
        ASSERT_EQ(together[i].ok(), alone.ok());
        if (!alone) {
            EXPECT_EQ(together[i].error().code, base::Error::Code::BadData);
            continue;
        }
        EXPECT_EQ(together[i]->size(), alone->size());
        EXPECT_EQ(together[i]->pixels(), alone->pixels());
    }
    // Fixed expectations, as comparing the two ways of decoding would not reveal a mistake they
    // share.
    EXPECT_EQ(together[0]->size(), (SizeI{1920, 1080}));
    EXPECT_EQ(together[0]->Pixel(0, 0).a, 255) << "a JPEG decodes opaque";
    EXPECT_TRUE(Bitmap::DecodeAll({}).empty());

    // The texture version must keep the same places too: 0, 2 and 4 succeed, 1 and 3 fail.
    const std::vector<base::Result<Texture>> textures = Texture::DecodeAll(*m_renderer, pictures);
    ASSERT_EQ(textures.size(), pictures.size());
    EXPECT_TRUE(textures[0].ok() && textures[2].ok() && textures[4].ok());
    EXPECT_FALSE(textures[1].ok() || textures[3].ok());
    EXPECT_EQ(textures[2]->size(), (SizeI{1280, 720}));
}

TEST_F(RendererTest, RejectsBadPictureBytesAndMismatchedPixels) {
    const std::string junk = "not a picture at all";
    auto texture = Texture::Decode(*m_renderer, std::as_bytes(std::span(junk)));
    ASSERT_FALSE(texture.ok());
    EXPECT_EQ(texture.error().code, base::Error::Code::BadData);
    auto empty = Texture::Decode(*m_renderer, {});
    EXPECT_FALSE(empty.ok());
    const std::vector<std::uint8_t> tooShort(10);
    // 16 pixels cannot come from 10 bytes, even at one byte each, so the size must be checked
    // before any pixel is read.
    EXPECT_FALSE(Texture::FromPixels(*m_renderer, 4, 4, tooShort).ok());
    EXPECT_FALSE(Renderer::CreateOffscreen({0, 10}).ok());
}

TEST_F(RendererTest, BeginFrameForgetsLeftoverTransformsAndClips) {
    m_renderer->PushTransform(Matrix2D::Scale({0.1f, 0.1f}));
    m_renderer->PushClip({0, 0, 1, 1});
    // Starts a frame with both stacks still filled. If the scale survived, the fill below would
    // cover only 10x10 pixels, and the leftover clip would cut it down further.
    m_renderer->BeginFrame(Background);
    m_renderer->FillRect({0, 0, 100, 100}, Color::White());
    ExpectNear(Frame().Pixel(90, 90), WhitePixel, 0, "full size, unclipped");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// SDL's dummy video driver has windows but no display, so the window path runs anywhere.
TEST(WindowRendererTest, DrawsTheSameInAWindowOnTheDummyDriver) {
    // SDL reads this when its video part starts, which has to happen before a window can exist.
    // The last argument replaces a value already set.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (const Window::Drawing drawing : {Window::Drawing::Accelerated, Window::Drawing::Software}) {
        SCOPED_TRACE(drawing == Window::Drawing::Software ? "software" : "accelerated");
        Window::Options options{"test", {64, 48}, Window::Resizable::Yes, Window::Fullscreen::No};
        options.drawing = drawing;
        auto window = Window::Create(options);
        ASSERT_TRUE(window.ok()) << window.error().message;
        EXPECT_EQ((*window)->drawing(), drawing);
        EXPECT_EQ((*window)->size(), (SizeI{64, 48}));
        // Declared after the window, so it is destroyed first at the end of each pass.
        auto renderer = Renderer::CreateForWindow(**window, Renderer::VSync::Off);
        ASSERT_TRUE(renderer.ok()) << renderer.error().message;
        EXPECT_FALSE((*renderer)->isOffscreen());
        EXPECT_EQ((*renderer)->outputSize(), (SizeI{64, 48}));
        (*renderer)->BeginFrame({0, 0, 0, 1});
        (*renderer)->FillRect({8, 8, 16, 16}, {1, 0, 0, 1});
        // Read while the frame is still open, because SDL does not promise what the back buffer
        // holds once it has been presented.
        auto frame = (*renderer)->ReadPixels();
        (*renderer)->EndFrame();
        ASSERT_TRUE(frame.ok());
        EXPECT_EQ(frame->Pixel(10, 10), (Rgba8{255, 0, 0, 255}));
        EXPECT_EQ(frame->Pixel(30, 30), (Rgba8{0, 0, 0, 255}));
    }
}

TEST(WindowRendererTest, AutoDrawingIsSoftwareOnlyWithoutAGraphicsDeviceOrWhenAsked) {
    using Drawing = Window::Drawing;
    // Everything the choice depends on is passed in, so the table needs neither a real device nor
    // a changed environment. Its rows set the inputs against each other to fix their rank: an
    // explicit request, then the named driver, then the device.
    struct Case {
        Drawing asked;
        const char* renderDriver;
        bool hasGraphicsDevice;
        Drawing expected;
    };
    const Case cases[] = {
        {Drawing::Auto, "", true, Drawing::Accelerated},
        {Drawing::Auto, "", false, Drawing::Software},
        // The render driver named in the environment wins over the device guess.
        {Drawing::Auto, "software", true, Drawing::Software},
        {Drawing::Auto, "opengl", false, Drawing::Accelerated},
        // An explicit choice stays as asked.
        {Drawing::Accelerated, "software", false, Drawing::Accelerated},
        {Drawing::Software, "opengl", true, Drawing::Software},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.renderDriver) + (c.hasGraphicsDevice ? " device" : " none"));
        EXPECT_EQ(Window::ResolveDrawing(c.asked, c.renderDriver, c.hasGraphicsDevice), c.expected);
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A translucent panel at a fractional scale must not show seams where its pieces meet.
TEST(RoundedPanelTest, TranslucentPanelHasNoSeamsAtFractionalScale) {
    auto renderer = std::move(Renderer::CreateOffscreen({200, 120})).value();
    renderer->BeginFrame({0, 0, 0, 1});
    // In pixels the panel runs from about (7, 6.8) to (180.5, 100.6) with a radius near 20.9. Its
    // pieces therefore meet near columns 27.9 and 159.7 and rows 27.7 and 79.8, inside pixels and
    // not on their borders.
    renderer->PushTransform(Matrix2D::Scale({2.0f / 3.0f, 2.0f / 3.0f}));
    renderer->FillRoundedRect({10.5f, 10.25f, 260.3f, 140.7f}, 31.3f, {1, 1, 1, 0.5f});
    renderer->PopTransform();
    const Bitmap frame = std::move(renderer->ReadPixels()).value();
    const Rgba8 inside = frame.Pixel(90, 50);
    // Half-transparent white over black gives 128. Pieces that overlapped would blend twice, to
    // about 191, and a gap would show darker.
    EXPECT_NEAR(inside.r, 128, 2);
    // Every pixel away from the corners and the outer edge has the same colour.
    for (int y = 10; y < 98; ++y) {
        // These columns stay between the corners, so the scan crosses the two horizontal joins;
        // the next one stays between the corners in height and crosses the two vertical joins.
        for (int x = 30; x < 160; ++x) {
            ASSERT_EQ(frame.Pixel(x, y), inside) << x << "," << y;
        }
    }
    for (int y = 30; y < 80; ++y) {
        for (int x = 9; x < 180; ++x) {
            ASSERT_EQ(frame.Pixel(x, y), inside) << x << "," << y;
        }
    }
}

TEST(RoundedPanelTest, TurnedTranslucentPanelIsOnePiece) {
    auto renderer = std::move(Renderer::CreateOffscreen({200, 200})).value();
    renderer->BeginFrame({0, 0, 0, 1});
    // The panel below is laid out around (0, 0), so it turns about its own centre, which then
    // lands in the middle of the 200x200 target.
    renderer->PushTransform(Matrix2D::Translate({100, 100}) * ClockwiseRotation(10));
    renderer->FillRoundedRect({-80, -60, 160, 120}, 30, {1, 1, 1, 0.5f});
    renderer->PopTransform();
    const Bitmap frame = std::move(renderer->ReadPixels()).value();
    const Rgba8 inside = frame.Pixel(100, 100);
    EXPECT_NEAR(inside.r, 128, 2);
    // Across the lines where corner, edge and centre slices meet.
    for (int y = 50; y < 150; ++y) {
        // The joins 30 units in from the top and bottom now slant, by about 14 rows over these 80
        // columns, so they cut through pixels at many different offsets.
        for (int x = 60; x < 140; ++x) ASSERT_EQ(frame.Pixel(x, y), inside) << x << "," << y;
    }
    EXPECT_EQ(frame.Pixel(25, 45), (Rgba8{0, 0, 0, 255}));  // the cut corner
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(RenderTextureTest, DrawsIntoATextureThatDrawsLikeAnyOther) {
    auto renderer = std::move(Renderer::CreateOffscreen({100, 100})).value();
    auto target = RenderTexture::Create(*renderer, {20, 10});
    ASSERT_TRUE(target.ok()) << target.error().message;
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->PushTransform(Matrix2D::Scale({3, 3}));
    renderer->PushClip({0, 0, 10, 10});

    renderer->PushTarget(*target);  // its own empty stacks: neither the scale nor the clip
    EXPECT_EQ(renderer->outputSize(), (SizeI{20, 10}));
    EXPECT_FALSE(renderer->clipRect().has_value());
    renderer->FillRect({10, 0, 10, 10}, {0, 1, 0, 1});
    // Reads the pushed target, not the main frame, so it has to come before PopTarget.
    const Bitmap inside = std::move(renderer->ReadPixels()).value();
    renderer->PopTarget();

    EXPECT_EQ(inside.size(), (SizeI{20, 10}));
    EXPECT_EQ(inside.Pixel(15, 5), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(inside.Pixel(5, 5).a, 0);  // cleared to transparent
    EXPECT_EQ(renderer->outputSize(), (SizeI{100, 100}));
    // Popping the target brings back the clip pushed before it.
    ASSERT_TRUE(renderer->clipRect().has_value());

    // Left in place, this clip of 10x10 units would cut the drawing at 30 pixels and hide the
    // green half.
    renderer->PopClip();
    renderer->DrawTexture(target->texture(), {0, 0, 20, 10});  // scaled 3x: 60x30 pixels
    renderer->PopTransform();
    const Bitmap frame = std::move(renderer->ReadPixels()).value();
    // At 3x, column 45 shows texel 15, in the green half, and column 15 shows texel 5, which was
    // never painted. Column 65 is past the 60 pixels drawn.
    EXPECT_EQ(frame.Pixel(45, 15), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(frame.Pixel(15, 15), (Rgba8{0, 0, 0, 255}));  // transparent half shows black
    EXPECT_EQ(frame.Pixel(65, 15), (Rgba8{0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine
