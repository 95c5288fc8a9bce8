// Frames of the playback UI drawn off screen: checks where things land and keeps each frame as
// a PNG in the build folder ("novel_ui_frames/") for a look by eye.

#include <gtest/gtest.h>

#include <filesystem>

#include "novel/ui/NovelView.h"
#include "novel/ui/testing/NovelViewTestScene.h"

namespace novel::ui {
namespace {

using testing::NovelViewTestScene;
using testing::Sheet;
using Pixel = std::array<std::uint8_t, 4>;

const std::string Evening = Sheet({
    {"*Start"},
    {"Bg", "bg/room.png", "0"},
    {"Character", "Ren", "chara/ren.png", "right", "", "0"},
    {"Character", "Aoi", "chara/aoi.png", "left", "", "0"},
    {"", "Aoi", "Aoi", "", "", "", "", "",
     "The lanterns are coming on one by one. Shall we walk down to the river before it gets "
     "dark?"},
    {"", "Ren", "Ren", "", "", "", "", "", "If you like. I know a shortcut."},
    {"Selection", "River", "", "", "", "", "", "", "Walk down to the river"},
    {"Selection", "Home", "", "", "", "", "", "", "Go home for dinner"},
    {"Selection", "Stay", "", "", "", "", "", "", "Stay and watch the lanterns"},
    {"SelectionEnd"},
    {"*River"},
    {"EndScenario"},
    {"*Home"},
    {"EndScenario"},
    {"*Stay"},
    {"", "Ren", "Ren", "", "", "", "", "", "Then we stay. They are prettier from here anyway."},
    {"EndScenario"},
});

class NovelViewPixelsTest : public ::testing::Test {
protected:
    static std::string FramePath(const std::string& name) {
        const std::filesystem::path folder =
            std::filesystem::path(TOBIRUNE_BINARY_DIR) / "novel_ui_frames";
        std::filesystem::create_directories(folder);
        return (folder / (name + ".png")).string();
    }

    static void Keep(NovelViewTestScene& scene, const std::string& name) {
        scene.Render();
        EXPECT_TRUE(scene.SavePng(FramePath(name)).ok());
    }

    // Average brightness of a pixel, 0..255.
    static int Brightness(const Pixel& pixel) { return (pixel[0] + pixel[1] + pixel[2]) / 3; }
};

TEST_F(NovelViewPixelsTest, TheMessageWindowSitsOverTheSceneAtTheBottom) {
    NovelViewTestScene scene(Evening);
    ASSERT_TRUE(scene.RunUntilWaiting());
    scene.RunFrames(10);
    Keep(scene, "message");

    // Inside the window (just under its top edge, right of the text): the dark panel over the
    // lit room behind it.
    const Pixel window = scene.Pixel(860, 540 - 17 - 128);
    const Pixel sky = scene.Pixel(480, 30);
    EXPECT_LT(Brightness(window), Brightness(sky));
    // The panel is see-through: not black.
    EXPECT_GT(Brightness(window), 8);
    // The name plate's warm colour sits on the window's upper edge, near its left end.
    const Pixel plate = scene.Pixel(130, 540 - 17 - 145);
    EXPECT_GT(plate[0], plate[2] + 40);
}

TEST_F(NovelViewPixelsTest, ChoicesAndMenuAndBacklogFrames) {
    NovelViewTestScene scene(Evening);
    for (int page = 0; page < 2; ++page) {
        ASSERT_TRUE(scene.RunUntilWaiting());
        if (page == 1) {
            scene.RunFrames(10);
            Keep(scene, "speaker_lit");
        }
        ASSERT_TRUE(scene.Click("Canvas/Tap").ok());
        scene.RunFrames(1);
    }
    scene.RunFrames(10);
    Keep(scene, "choices");
    // The middle choice's light button is in the middle of the screen, left of its words.
    EXPECT_GT(Brightness(scene.Pixel(290, 270 - 52)), 200);

    ASSERT_TRUE(scene.Click("Canvas/Selections/Choice2").ok());
    ASSERT_TRUE(scene.RunUntilWaiting());
    ASSERT_TRUE(scene.Click("Canvas/Menu/OpenButton").ok());
    scene.RunFor(0.4);
    Keep(scene, "menu");
    ASSERT_TRUE(scene.Click("Canvas/Menu/Panel/BacklogButton").ok());
    scene.RunFrames(3);
    Keep(scene, "backlog");
    // The back log covers the scene with a dark sheet.
    EXPECT_LT(Brightness(scene.Pixel(480, 30)), 40);
}

TEST_F(NovelViewPixelsTest, WithoutTexturesPicturesArePaintedFromTheirColours) {
    NovelViewTestScene scene(Sheet({
                                 {"*Start"},
                                 {"Bg", "bg/room.png", "0"},
                                 {"Character", "Ren", "chara/ren.png", "right", "", "0"},
                                 {"", "", "", "", "", "", "", "", "Evening."},
                             }),
                             "Start", "", NovelViewTestScene::Pictures::Painted);
    ASSERT_TRUE(scene.RunUntilWaiting());
    scene.RunFrames(2);
    Keep(scene, "painted");
    // The backdrop keeps the picture's light sky over its dark ground.
    const Pixel sky = scene.Pixel(20, 10);
    const Pixel ground = scene.Pixel(20, 330);
    EXPECT_GT(Brightness(sky), Brightness(ground) + 40);
    EXPECT_GT(sky[0], sky[2]);  // the warm dusk at the top of bg/room.png
    // The character stands at three quarters across as a blue silhouette, with the sky
    // showing beside its head.
    const Pixel body = scene.Pixel(720, 250);
    EXPECT_GT(body[2], body[0] + 40);
    const Pixel besideHead = scene.Pixel(720 - 110, 80);
    EXPECT_GT(besideHead[0], besideHead[2]);
}

}  // namespace
}  // namespace novel::ui
