#include "novel/ui/DemoGameStandIn.h"

#include <gtest/gtest.h>

#include "novel/MessagePage.h"
#include "novel/ui/testing/NovelViewTestScene.h"

namespace novel::ui {
namespace {

using testing::NovelViewTestScene;
using testing::Sheet;

// One plate: the name as written in the sheet, the three hiding flags, and the text expected for
// it.
struct NameCase {
    const char* nameText;
    bool hideDiruvo, hideRudizu, hideZaz;
    const char* shown;
};

class DemoGameStandInNameTest : public ::testing::TestWithParam<NameCase> {};

// The flags are declared in the parameter sheet as false, then set per case on the running engine,
// so the name must be worked out from their values at the time of the call.
TEST_P(DemoGameStandInNameTest, NamesThePlateLikeTheGame) {
    const std::string params =
        "Name\tType\tDefault\n"
        "flag_hide_name_diruvo\tbool\tfalse\n"
        "flag_hide_name_rudizu\tbool\tfalse\n"
        "flag_hide_name_zaz\tbool\tfalse\n"
        "heroine_name\tstring\tミオ\n";
    NovelViewTestScene scene(Sheet({{"*Start"}, {"", "", "", "", "", "", "", "", "Hello."}}),
                             "Start", params);
    DemoGameStandIn standIn(scene.engine(), scene.view());
    const NameCase& c = GetParam();
    ASSERT_TRUE(scene.engine().TrySetParameter("flag_hide_name_diruvo", Value(c.hideDiruvo)).ok());
    ASSERT_TRUE(scene.engine().TrySetParameter("flag_hide_name_rudizu", Value(c.hideRudizu)).ok());
    ASSERT_TRUE(scene.engine().TrySetParameter("flag_hide_name_zaz", Value(c.hideZaz)).ok());
    EXPECT_EQ(standIn.DisplayName(Speaker{"", c.nameText}), c.shown);
}

// A flag hides its own name only: "vu" still shows with the other two set. "zod", "vuz" and "Aoi"
// show even with all three set, and "vuz" takes the value of heroine_name. "全員" needs all three
// flags before it is hidden; two are not enough.
INSTANTIATE_TEST_SUITE_P(Plates, DemoGameStandInNameTest,
                         ::testing::Values(NameCase{"vezur", false, false, false, "ディルヴォ"},
                                           NameCase{"vezur", true, false, false, "？？？"},
                                           NameCase{"vu", false, false, true, "？？？"},
                                           NameCase{"vu", true, true, false, "ザズ"},
                                           NameCase{"zod", true, true, true, "ディドダ"},
                                           NameCase{"vuz", true, true, true, "ミオ"},
                                           NameCase{"全員", true, true, false, "全員"},
                                           NameCase{"全員", true, true, true, "？？？"},
                                           NameCase{"Aoi", true, true, true, "Aoi"}));

// The page must still be empty after a full second, which shows that the wait holds by itself;
// only then does the click let the text through.
TEST(DemoGameStandInTest, ATapReleasesTheWaitForTheGame) {
    NovelViewTestScene scene(Sheet({
        {"*Start"},
        {"WaitCustom"},
        {"", "", "", "", "", "", "", "", "Morning."},
    }));
    DemoGameStandIn standIn(scene.engine(), scene.view());
    scene.RunFor(1);
    EXPECT_TRUE(scene.engine().page().text().empty());
    ASSERT_TRUE(scene.Click("Canvas/Tap").ok());
    scene.RunFor(1.5);
    EXPECT_EQ(scene.engine().page().text(), "Morning.");
}

// Each branch ends with its own EndScenario, so the Bakery branch cannot run on into Tower and
// show the wrong words.
const std::string FlickSheet = Sheet({
    {"*Start"},
    {"SendMessage", "FlickCheckStart"},
    {"SpriteSelection", "Bakery", "ui/left_左フリック.png", "0.2", "0.5"},
    {"SpriteSelection", "Tower", "ui/right_右フリック.png", "0.8", "0.5"},
    {"SelectionEnd"},
    {"*Bakery"},
    {"SendMessage", "FlickCheckEnd"},
    {"", "", "", "", "", "", "", "", "Bread."},
    {"EndScenario"},
    {"*Tower"},
    {"SendMessage", "FlickCheckEnd"},
    {"", "", "", "", "", "", "", "", "Bells."},
    {"EndScenario"},
});

// A drag's distance across and up, with the page text expected after it.
struct FlickCase {
    float dx, dy;
    const char* words;  // empty: nothing chosen
};

class DemoGameStandInFlickTest : public ::testing::TestWithParam<FlickCase> {};

TEST_P(DemoGameStandInFlickTest, AFlickAcrossPicksThePictureOnThatSide) {
    NovelViewTestScene scene(FlickSheet);
    DemoGameStandIn standIn(scene.engine(), scene.view());
    scene.engine().SetMessageReceiver(&standIn);
    // Gives the engine a few frames to send FlickCheckStart and put up the pictures before the
    // drag.
    scene.RunFrames(3);
    ASSERT_TRUE(standIn.isFlickCheck());
    ASSERT_TRUE(scene.IsActive("Canvas/Selections"));
    ASSERT_TRUE(scene.Drag("Canvas/Selections/Shade", GetParam().dx, GetParam().dy).ok());
    scene.RunFrames(1);
    // For a drag that should choose nothing, the proof is that the pictures are still up a frame
    // later.
    if (GetParam().words[0] == '\0') {
        EXPECT_TRUE(scene.IsActive("Canvas/Selections"));
        return;
    }
    ASSERT_TRUE(scene.RunUntilWaiting());
    scene.RunFrames(1);
    EXPECT_EQ(scene.TextOf("Canvas/MessageWindow/Body"), GetParam().words);
    EXPECT_FALSE(standIn.isFlickCheck());
    scene.engine().SetMessageReceiver(nullptr);
}

// Bakery stands at 0.2 and Tower at 0.8, so a drag to the right expects "Bells." and one to the
// left "Bread.". Mostly vertical or evenly diagonal drags choose nothing.
INSTANTIATE_TEST_SUITE_P(Directions, DemoGameStandInFlickTest,
                         ::testing::Values(FlickCase{300, 20, "Bells."},
                                           FlickCase{-300, -20, "Bread."},
                                           FlickCase{100, 100, ""},  // as far up as across
                                           FlickCase{20, 300, ""}));

}  // namespace
}  // namespace novel::ui
