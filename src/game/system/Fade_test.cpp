/*
 * Runs the fade inside the started application and checks its overlay, running flag and callback
 * frame by frame. The first test looks at the fade straight after the start; the others use a
 * fixture that waits until Boot's own fade is over, so that it cannot disturb the results.
 */
#include "game/system/Fade.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/testing/AppTestFixture.h"

namespace game {
namespace {

using testing::AppTest;

class FadeTest : public AppTest {
protected:
    FadeTest() {
        player.Start("System");
        fade = Fade::instance();
        // Let Boot load and run its own fade-in first.
        player.RunUntil([&] { return IsLoaded("Boot"); }, 10);
        player.RunFor(1.0);
    }
    Fade* fade = nullptr;
};

// Uses the plain application fixture, because the state wanted is the one before any frame has
// run.
TEST_F(AppTest, FadeStartsWithTheOverlayDisabled) {
    player.Start("System");
    Fade* fade = Fade::instance();
    ASSERT_NE(fade, nullptr);
    // The overlay is the image on the fade's own object.
    ASSERT_NE(fade->m_image, nullptr);
    EXPECT_EQ(&fade->m_image->gameObject(), &fade->gameObject());
    EXPECT_FALSE(fade->isOverlayEnabled());
    EXPECT_FALSE(fade->isRunning);
}

// No frame is run after the request, so everything checked here must have happened inside Request.
TEST_F(FadeTest, ZeroTimeFadeInEndsInTheSameFrame) {
    int completed = 0;
    fade->onCompleted = [&] { ++completed; };
    fade->Request(Fade::Type::FadeIn, 0.0f);
    EXPECT_FALSE(fade->isRunning);
    EXPECT_FALSE(fade->isOverlayEnabled());
    EXPECT_EQ(fade->overlayColor().a, Fade::AlphaMin);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(fade->onCompleted);
}

TEST_F(FadeTest, FadeOutCoversTheScreenOverItsTime) {
    fade->color = engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
    int completed = 0;
    fade->onCompleted = [&] { ++completed; };
    fade->Request(Fade::Type::FadeOut, 0.5f);
    EXPECT_TRUE(fade->isRunning);
    EXPECT_TRUE(fade->isOverlayEnabled());
    EXPECT_EQ(fade->overlayColor().a, Fade::AlphaMin);

    float last = 0.0f;
    // 15 frames of 1/60 second make 0.25 seconds, half of the fade's 0.5, so alpha should be near
    // 0.5.
    for (int frame = 0; frame < 15; ++frame) {
        player.RunFrame(1.0f / 60.0f);
        EXPECT_GE(fade->overlayColor().a, last);
        last = fade->overlayColor().a;
    }
    EXPECT_TRUE(fade->isRunning);
    EXPECT_NEAR(last, 0.5f, 0.02f);
    // Brings the total to 0.55 seconds, just past the end of the fade.
    player.RunFor(0.3);
    EXPECT_FALSE(fade->isRunning);
    EXPECT_TRUE(fade->isOverlayEnabled());
    EXPECT_EQ(fade->overlayColor(), (engine::Color{0.0f, 0.0f, 0.0f, Fade::AlphaMax}));
    EXPECT_EQ(completed, 1);

    // Fading back in uncovers the screen and disables the overlay.
    fade->Request(Fade::Type::FadeIn, 0.25f);
    EXPECT_EQ(fade->overlayColor().a, Fade::AlphaMax);
    player.RunFor(0.3);
    EXPECT_FALSE(fade->isRunning);
    EXPECT_FALSE(fade->isOverlayEnabled());
    // Still 1: the callback was cleared when the fade-out ended, so the fade-in has none to run.
    EXPECT_EQ(completed, 1);
}

TEST_F(FadeTest, ANewRequestReplacesARunningFade) {
    fade->Request(Fade::Type::FadeOut, 1.0f);
    player.RunFor(0.5);
    fade->Request(Fade::Type::FadeIn, 0.0f);
    EXPECT_FALSE(fade->isRunning);
    // With the 0.5 seconds already run, this goes well beyond the 1 second at which the replaced
    // fade would have ended.
    player.RunFor(1.0);
    // The replaced fade-out never comes back to cover the screen.
    EXPECT_FALSE(fade->isOverlayEnabled());
    EXPECT_EQ(fade->overlayColor().a, Fade::AlphaMin);
}

}  // namespace
}  // namespace game
