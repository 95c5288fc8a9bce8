/*
 * Plays small scenarios through the whole playback UI and checks what a player would meet: the
 * words shown, which objects are active, where they lie, how they fade, and the engine state
 * behind them. A test builds a scene from a sheet, moves it on by seconds, by frames or until a
 * page waits for a tap, and acts by clicking objects named by their path under Canvas. Frames are
 * often run between an action and its check, because the views pick up the engine's state in their
 * refresh.
 */
#include "novel/ui/NovelView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/FrameSchedule.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "novel/RecordingSoundSink.h"
#include "novel/ui/BacklogView.h"
#include "novel/ui/LayerView.h"
#include "novel/ui/MenuView.h"
#include "novel/ui/MessageWindowView.h"
#include "novel/ui/testing/NovelViewTestScene.h"

namespace novel::ui {
namespace {

using testing::NovelViewTestScene;
using testing::Sheet;
using Status = UiManager::UiStatus;

// Three pages come before the choices: Aoi, narration without a speaker, then Ren. Tests count on
// that order: three taps lead to the choices, and two taps leave Ren's page as the third entry of
// the back log. Each branch holds a single page, whose words tell which way was taken. A row with
// an empty command is a page, with its words in the ninth cell.
const std::string Conversation = Sheet({
    {"*Start"},
    {"Bg", "bg/room.png", "0"},
    {"Character", "Aoi", "chara/aoi.png", "left", "", "0"},
    {"", "Aoi", "Aoi", "", "", "", "", "", "Hello there, it is a fine evening."},
    {"", "", "", "", "", "", "", "", "The lanterns were coming on."},
    {"", "Ren", "Ren", "", "", "", "", "", "Where shall we go?"},
    {"Selection", "Left", "", "", "", "", "", "", "Go left"},
    {"Selection", "Right", "", "", "", "", "", "", "Go right"},
    {"SelectionEnd"},
    {"*Left"},
    {"", "Aoi", "Aoi", "", "", "", "", "", "You went left."},
    {"EndScenario"},
    {"*Right"},
    {"", "", "", "", "", "", "", "", "You went right."},
    {"EndScenario"},
});

constexpr const char* Body = "Canvas/MessageWindow/Body";
constexpr const char* Name = "Canvas/MessageWindow/NamePlate/Name";

TEST(NovelViewTest, ShowsTheSpeakerAndTypesTheText) {
    NovelViewTestScene scene(Conversation);
    // Long enough for some letters to appear, too short for the 34 characters of the line, so the
    // checks below see it half typed.
    scene.RunFor(0.2);
    EXPECT_EQ(scene.TextOf(Name), "Aoi");
    EXPECT_TRUE(scene.IsActive("Canvas/MessageWindow/NamePlate"));
    const std::string partial = scene.TextOf(Body);
    EXPECT_FALSE(partial.empty());
    EXPECT_LT(partial.size(), std::string("Hello there, it is a fine evening.").size());
    // Searching backwards from position 0 can match at the very start or not at all, so a result
    // of 0 means that the text shown so far is a prefix of the line.
    EXPECT_EQ(std::string("Hello there, it is a fine evening.").rfind(partial, 0), 0u) << partial;
    EXPECT_FALSE(scene.view().messageWindow().isArrowShown());

    ASSERT_TRUE(scene.RunUntilWaiting());
    scene.RunFrames(1);
    EXPECT_EQ(scene.TextOf(Body), "Hello there, it is a fine evening.");
    EXPECT_TRUE(scene.view().messageWindow().isArrowShown());
}

TEST(NovelViewTest, ALineDrawsWhileItTypesAndItsArrowBobsThenTheScreenIsStill) {
    NovelViewTestScene scene(Conversation);
    int draws = 0;
    engine::Subscription counting = scene.player().render.Subscribe([&] { ++draws; });
    scene.RunFor(0.5);
    // Half a second is about 30 frames at 60 a second, so 15 draws is one for every second frame.
    EXPECT_GE(draws, 15);  // a letter or more every couple of frames
    ASSERT_TRUE(scene.RunUntilWaiting());
    // Cycles divided by cycles per second is the length of the whole bob in seconds; the extra 0.1
    // s carries the run past the arrow's last move.
    scene.RunFor(MessageWindowView::BobCycles / MessageWindowView::BobCyclesPerSecond + 0.1);
    EXPECT_TRUE(scene.view().messageWindow().isArrowShown());
    // Typing and bobbing were counted as well. Starting again from zero leaves the 60 frames of a
    // still page, where a single draw is a failure.
    draws = 0;
    scene.RunFrames(60);
    EXPECT_EQ(draws, 0);

    // A tap brings the next line, which types again.
    ASSERT_TRUE(scene.Click("Canvas/Tap").ok());
    scene.RunFrames(30);
    EXPECT_GE(draws, 10);
}

// While a page waits for a tap and nothing moves, the view asks for no frames, so the window
// loop sleeps; whatever moves on the scenario's clock or in the views asks for every frame.
TEST(NovelViewTest, APageWaitingForATapAsksForNoFramesUntilSomethingMoves) {
    NovelViewTestScene scene(Conversation);
    engine::Player& player = scene.player();
    // Runs until nothing asks for frames any more; false if that takes over 5 s.
    auto settle = [&] {
        return player.RunUntil(
            [&] { return player.idleSeconds() == engine::FrameSchedule::Never; }, 300,
            NovelViewTestScene::FrameSeconds);
    };
    scene.RunFor(0.2);
    EXPECT_EQ(player.idleSeconds(), 0.0) << "typing";
    ASSERT_TRUE(scene.RunUntilWaiting());
    scene.RunFrames(1);
    EXPECT_EQ(player.idleSeconds(), 0.0) << "the arrow bobs";
    // This run and the next straddle the end of the bob: about 0.1 s before it, frames are still
    // asked for, and about 0.1 s after it, none are.
    scene.RunFor(MessageWindowView::BobCycles / MessageWindowView::BobCyclesPerSecond - 0.1);
    EXPECT_EQ(player.idleSeconds(), 0.0) << "the arrow bobs";
    scene.RunFor(0.2);
    EXPECT_EQ(player.idleSeconds(), engine::FrameSchedule::Never);

    struct Case {
        const char* what;
        std::function<void()> start;
        std::function<void()> stop;
    };
    // What start sets moving, stop puts back. Auto reading moves the scenario itself, while hiding
    // the window and opening the menu move the views' own fades and folds, so both halves of
    // NovelView::Update's frame request are covered: the engine's idle time and isSettled.
    const std::vector<Case> cases = {
        // The page has waited long enough: auto reading turns it at once, and the next one
        // types and bobs before the screen is still again.
        {"auto reading", [&] { scene.engine().SetAuto(true); },
         [&] { scene.engine().SetAuto(false); }},
        {"the window fading out",
         [&] { scene.engine().ui().SetStatus(Status::HideMessageWindow); },
         [&] { scene.engine().ui().SetStatus(Status::Default); }},
        {"the menu folding out", [&] { scene.view().menu().Open(); },
         [&] { scene.view().menu().Close(); }},
    };
    for (const Case& moving : cases) {
        moving.start();
        scene.RunFrames(2);
        EXPECT_EQ(player.idleSeconds(), 0.0) << moving.what;
        moving.stop();
        // The cases share one scene, so it has to come to rest before the next one starts. Motion
        // left over from this case would satisfy the next check without its own start doing
        // anything.
        EXPECT_TRUE(settle()) << "after " << moving.what;
    }

    // A changed reading setting is written a second later: the loop may sleep until then.
    const std::filesystem::path folder = ::testing::TempDir() + "/novel-idle-frames";
    // The folder name is the same on every run. A system.json left from an earlier one would let
    // the exists check below pass without anything having been written.
    std::filesystem::remove_all(folder);
    scene.engine().SetPersistentFolder(folder);
    // Adds to the current value instead of setting a fixed one, so the setting differs from before
    // whatever its default is; an unchanged value would give the engine nothing new to write.
    scene.engine().mutableConfig().textCharactersPerSecond += 10;
    scene.RunFrames(1);
    // The frame just run has already used up a little of the delay, so the time left is slightly
    // under the full value; 0.05 s leaves room for that.
    EXPECT_NEAR(player.idleSeconds(), Engine::SystemDataWriteDelaySeconds, 0.05);
    scene.RunFor(Engine::SystemDataWriteDelaySeconds + 0.1);
    EXPECT_TRUE(std::filesystem::exists(folder / "system.json"));
    EXPECT_EQ(player.idleSeconds(), engine::FrameSchedule::Never);

    // A tap reads on: the next page types, frame after frame.
    ASSERT_TRUE(scene.Click("Canvas/Tap").ok());
    scene.RunFrames(2);
    EXPECT_EQ(player.idleSeconds(), 0.0);
    std::filesystem::remove_all(folder);
}

TEST(NovelViewTest, TheArrowBobsByWholePixelsAndOnlyItsMovesAreDrawn) {
    NovelViewTestScene scene(Conversation);
    int draws = 0;
    engine::Subscription counting = scene.player().render.Subscribe([&] { ++draws; });
    const engine::GameObject* arrow = scene.Find("Canvas/MessageWindow/NextArrow");
    ASSERT_NE(arrow, nullptr);
    // Read before the page waits and the arrow starts to bob, so the offsets below are measured
    // from its resting place.
    const float rest = arrow->transform().anchoredPosition().y;
    ASSERT_TRUE(scene.RunUntilWaiting());
    // Anchored positions are in canvas units, and this factor turns them into screen pixels: at a
    // factor of 0.5, one pixel is 2 units. The tolerance 1.0f / pixels further down is therefore
    // one pixel.
    const float pixels = scene.Find("Canvas")->GetComponent<engine::ui::Canvas>()->scaleFactor();
    draws = 0;
    int moves = 0, frames = 0;
    float low = rest, high = rest;
    // The bob's length in frames at 60 a second, plus 10 spare frames so that the arrow is back at
    // rest when the loop ends, as the last check demands.
    const int bobFrames = static_cast<int>(MessageWindowView::BobCycles /
                                           MessageWindowView::BobCyclesPerSecond * 60) + 10;
    for (; frames < bobFrames; ++frames) {
        // The position is read on both sides of the frame, so a move made by the first frame of
        // the loop is counted too.
        const float y = arrow->transform().anchoredPosition().y;
        scene.RunFrames(1);
        const float now = arrow->transform().anchoredPosition().y;
        if (now != y) ++moves;
        low = std::min(low, now);
        high = std::max(high, now);
        const float offset = (now - rest) * pixels;
        EXPECT_NEAR(offset, std::round(offset), 1e-3) << "frame " << frames;
    }
    // It still bobs its full height, yet fewer frames are drawn than run: just its moves.
    EXPECT_NEAR(high - rest, MessageWindowView::BobHeight, 1.0f / pixels);
    EXPECT_NEAR(rest - low, MessageWindowView::BobHeight, 1.0f / pixels);
    // The line is typed out by now, so the arrow is the one thing left to change the picture, and
    // the number of draws has to equal the number of frames in which it shifted.
    EXPECT_EQ(draws, moves);
    // More than a quarter of the frames must pass without a draw. With 130 frames the bound is 97
    // after integer division, so at most 96 draws are accepted.
    EXPECT_LT(draws, frames * 3 / 4);
    EXPECT_EQ(arrow->transform().anchoredPosition().y, rest);
}

TEST(NovelViewTest, AClickFinishesTheLineAndTheNextOneAdvances) {
    NovelViewTestScene scene(Conversation);
    // The line must still be typing when the click comes: on an unfinished line a tap completes
    // the text, and it takes another one to turn the page.
    scene.RunFor(0.1);
    ASSERT_TRUE(scene.Click("Canvas/Tap").ok());
    scene.RunFrames(1);
    EXPECT_EQ(scene.TextOf(Body), "Hello there, it is a fine evening.");
    EXPECT_TRUE(scene.view().messageWindow().isArrowShown());

    // The window itself takes taps too.
    ASSERT_TRUE(scene.Click("Canvas/MessageWindow").ok());
    scene.RunFrames(2);
    EXPECT_FALSE(scene.view().messageWindow().isArrowShown());
    // An empty body passes as well, since the empty string is a prefix of any text. That is wanted
    // here: so soon after the turn there may be no letter yet.
    EXPECT_EQ(std::string("The lanterns were coming on.").rfind(scene.TextOf(Body), 0), 0u)
        << scene.TextOf(Body);
    // Narration has no name plate.
    EXPECT_FALSE(scene.IsActive("Canvas/MessageWindow/NamePlate"));
}

// Plays on with taps until the choices are offered.
void TapToChoices(NovelViewTestScene& scene) {
    // The count fits Conversation, which has three pages ahead of its choices. Waiting before each
    // tap matters: a tap on a line still typing would just complete it, and the three taps would
    // then fall short of the choices.
    for (int page = 0; page < 3; ++page) {
        ASSERT_TRUE(scene.RunUntilWaiting()) << "page " << page;
        ASSERT_TRUE(scene.Click("Canvas/Tap").ok());
        scene.RunFrames(1);
    }
    scene.RunFrames(2);
    ASSERT_TRUE(scene.IsActive("Canvas/Selections"));
}

// The button is the object's name under Canvas/Selections, numbered from 0 in the order of the
// sheet's rows. The caption is what its label reads, and the words are the page its branch opens
// with.
struct ChoiceCase {
    const char* button;
    const char* caption;
    const char* words;
};

class NovelViewChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(NovelViewChoiceTest, AClickOnAChoicePlaysItsBranch) {
    NovelViewTestScene scene(Conversation);
    TapToChoices(scene);
    const std::string path = std::string("Canvas/Selections/") + GetParam().button;
    EXPECT_EQ(scene.TextOf(path + "/Label"), GetParam().caption);
    // Taps on the screen do not get past a choice.
    EXPECT_FALSE(scene.TryClick("Canvas/Tap"));

    ASSERT_TRUE(scene.Click(path).ok());
    // The branch's page waits for a tap once its line is typed out, so the body can be compared
    // with the whole text and not just a prefix.
    ASSERT_TRUE(scene.RunUntilWaiting());
    scene.RunFrames(1);
    EXPECT_FALSE(scene.IsActive("Canvas/Selections"));
    EXPECT_EQ(scene.TextOf(Body), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Branches, NovelViewChoiceTest,
                         ::testing::Values(ChoiceCase{"Choice0", "Go left", "You went left."},
                                           ChoiceCase{"Choice1", "Go right", "You went right."}));

TEST(NovelViewTest, TextChoicesAreCentredAndStacked) {
    NovelViewTestScene scene(Conversation);
    TapToChoices(scene);
    // Corner 0 is the bottom left, 1 the top left and 2 the top right, with y pointing up.
    // Averaging x over corners 0 and 2 gives the horizontal centre.
    const auto first = scene.Find("Canvas/Selections/Choice0")->transform().GetWorldCorners();
    const auto second = scene.Find("Canvas/Selections/Choice1")->transform().GetWorldCorners();
    // Same horizontal centre as the screen, the first above the second, with a gap.
    EXPECT_NEAR((first[0].x + first[2].x) / 2, (second[0].x + second[2].x) / 2, 0.5f);
    // The bottom edge of the first button lies above the top edge of the second, so they do not
    // overlap or touch.
    EXPECT_GT(first[0].y, second[1].y);
}

TEST(NovelViewTest, AListOfManyChoicesIsSqueezedBetweenTheWindowAndTheMenu) {
    // Eight rows leading to the same label: the number of buttons is what counts here. There is no
    // page before them, so they come up without a tap.
    NovelViewTestScene scene(Sheet({
        {"*Start"},
        {"Selection", "End", "", "", "", "", "", "", "One"},
        {"Selection", "End", "", "", "", "", "", "", "Two"},
        {"Selection", "End", "", "", "", "", "", "", "Three"},
        {"Selection", "End", "", "", "", "", "", "", "Four"},
        {"Selection", "End", "", "", "", "", "", "", "Five"},
        {"Selection", "End", "", "", "", "", "", "", "Six"},
        {"Selection", "End", "", "", "", "", "", "", "Seven"},
        {"Selection", "End", "", "", "", "", "", "", "Eight"},
        {"SelectionEnd"},
        {"*End"},
        {"EndScenario"},
    }));
    scene.RunFrames(3);
    const auto top = scene.Find("Canvas/Selections/Choice0")->transform().GetWorldCorners();
    const auto bottom = scene.Find("Canvas/Selections/Choice7")->transform().GetWorldCorners();
    const auto window = scene.Find("Canvas/MessageWindow")->transform().GetWorldCorners();
    const auto menu = scene.Find("Canvas/Menu/OpenButton")->transform().GetWorldCorners();
    EXPECT_GT(bottom[0].y, window[1].y);  // above the window's top edge
    EXPECT_LT(top[1].y, menu[0].y);       // below the menu button
    // Being in the right place is not enough: the lowest button, the one nearest the message
    // window, must also take a click.
    EXPECT_TRUE(scene.Click("Canvas/Selections/Choice7").ok());
}

TEST(NovelViewTest, AGameOpenedFromASaveShowsItsPicturesAndPageAgain) {
    NovelViewTestScene scene(Sheet({
        {"*Start"},
        {"Bg", "bg/room.png", "0"},
        {"Character", "Aoi", "chara/aoi.png", "left", "", "0"},
        {"", "Aoi", "Aoi", "", "", "", "", "", "Page one."},
        {"Bg", "bg/night.png", "0"},
        {"CharacterOff", "Aoi", "0"},
        {"", "", "", "", "", "", "", "", "Page two."},
        {"EndScenario"},
    }));
    ASSERT_TRUE(scene.RunUntilWaiting());
    // Saved while page one waits, with the room and Aoi on screen. The rows after it change the
    // background and remove Aoi, so opening the save has something to bring back.
    const SaveRecord saved = scene.engine().SaveGame();
    ASSERT_TRUE(scene.Click("Canvas/Tap").ok());
    scene.RunFrames(1);
    ASSERT_TRUE(scene.RunUntilWaiting());
    scene.RunFrames(1);
    EXPECT_EQ(scene.TextOf(Body), "Page two.");
    // Shows that Aoi is really gone before the save is opened; otherwise finding her afterwards
    // would prove nothing.
    EXPECT_EQ(scene.view().layers().Find("Aoi"), nullptr);

    scene.engine().OpenSaveGame(saved);
    scene.RunFrames(1);
    ASSERT_TRUE(scene.RunUntilWaiting());
    scene.RunFrames(1);
    EXPECT_EQ(scene.TextOf(Body), "Page one.");
    EXPECT_EQ(scene.TextOf(Name), "Aoi");
    ASSERT_NE(scene.view().layers().Find("Aoi"), nullptr);
    // Full alpha means that the restored picture stands there complete, not somewhere in the
    // middle of a fade.
    EXPECT_FLOAT_EQ(scene.Find("Canvas/Layers/Characters/Aoi/Current")
                        ->GetComponent<engine::ui::Graphic>()
                        ->color()
                        .a,
                    1.0f);
}

TEST(NovelViewTest, TheBacklogListsThePagesWithTheirSpeakers) {
    NovelViewTestScene scene(Conversation);
    for (int page = 0; page < 2; ++page) {
        ASSERT_TRUE(scene.RunUntilWaiting());
        ASSERT_TRUE(scene.Click("Canvas/Tap").ok());
        scene.RunFrames(1);
    }
    ASSERT_TRUE(scene.Click("Canvas/Menu/OpenButton").ok());
    // Time for the menu to fold out before a button on its panel is clicked.
    scene.RunFor(0.3);
    ASSERT_TRUE(scene.Click("Canvas/Menu/Panel/BacklogButton").ok());
    scene.RunFrames(1);

    EXPECT_EQ(scene.engine().ui().status(), Status::Backlog);
    EXPECT_TRUE(scene.IsActive("Canvas/Backlog"));
    // NovelView::Refresh shows the menu in the Default status alone, so opening the back log takes
    // it away and closing the log brings it back.
    EXPECT_FALSE(scene.IsActive("Canvas/Menu"));
    const std::string list = "Canvas/Backlog/Viewport/Content/";
    // Two pages were tapped through, yet there are three entries: the page still on screen is
    // listed too.
    EXPECT_EQ(scene.view().backlog().entryCount(), 3u);
    EXPECT_EQ(scene.TextOf(list + "Entry0/Name"), "Aoi");
    EXPECT_EQ(scene.TextOf(list + "Entry0/Text"), "Hello there, it is a fine evening.");
    EXPECT_FALSE(scene.Exists(list + "Entry1/Name"));  // narration
    EXPECT_EQ(scene.TextOf(list + "Entry1/Text"), "The lanterns were coming on.");
    EXPECT_EQ(scene.TextOf(list + "Entry2/Name"), "Ren");

    // The scenario holds while the back log is open, and taps do not reach it.
    const std::string before = scene.TextOf(Body);
    scene.RunFor(2);
    EXPECT_EQ(scene.TextOf(Body), before);

    ASSERT_TRUE(scene.Click("Canvas/Backlog/CloseButton").ok());
    scene.RunFrames(1);
    EXPECT_EQ(scene.engine().ui().status(), Status::Default);
    EXPECT_FALSE(scene.IsActive("Canvas/Backlog"));
    EXPECT_TRUE(scene.IsActive("Canvas/Menu"));
}

TEST(NovelViewTest, ALongBacklogOpensAtTheNewestPageAndScrollsBack) {
    // Raw sheet text, starting with the header row. The eight tabs before each page's words skip
    // the columns from Command to WaitType and land in Text, the ninth.
    std::string sheet = "Command\tArg1\tArg2\tArg3\tArg4\tArg5\tArg6\tWaitType\tText\n*Start\n";
    for (int i = 0; i < 30; ++i) sheet += "\t\t\t\t\t\t\t\tPage " + std::to_string(i) + ".\n";
    NovelViewTestScene scene(sheet);
    scene.engine().mutableConfig().textCharactersPerSecond = 0;  // pages show at once
    // Pages are numbered from 0, so 29 taps leave the thirtieth, "Page 29.", on screen. It is the
    // newest entry when the back log opens.
    for (int page = 0; page < 29; ++page) {
        ASSERT_TRUE(scene.RunUntilWaiting()) << page;
        ASSERT_TRUE(scene.Click("Canvas/Tap").ok());
        scene.RunFrames(1);
    }
    ASSERT_TRUE(scene.RunUntilWaiting());
    // Calls the menu's handler directly, so the menu need not be opened first.
    scene.view().OnClickBacklog();
    scene.RunFrames(2);
    ASSERT_EQ(scene.view().backlog().entryCount(), 30u);
    // Position 0 is the bottom end of the list, where the newest page sits; the value grows as the
    // list scrolls towards older pages.
    EXPECT_NEAR(scene.view().backlog().scroll().verticalNormalizedPosition(), 0.0f, 0.01f);
    // The newest page is in view, the oldest is not.
    const auto viewport = scene.Find("Canvas/Backlog/Viewport")->transform().GetWorldCorners();
    // Corners 0 and 1 are the lower and upper ends of the left edge, so half their sum is the
    // entry's vertical centre.
    auto centreY = [&](const std::string& entry) {
        const auto corners =
            scene.Find("Canvas/Backlog/Viewport/Content/" + entry)->transform().GetWorldCorners();
        return (corners[0].y + corners[1].y) / 2;
    };
    EXPECT_GT(centreY("Entry29"), viewport[0].y);
    // The centre of the oldest entry is above the viewport's top edge, so the list is long enough
    // to need scrolling.
    EXPECT_GT(centreY("Entry0"), viewport[1].y);

    // Dragging down pulls the older pages into view.
    ASSERT_TRUE(scene.Drag("Canvas/Backlog/Viewport", 0, -400).ok());
    scene.RunFor(1);
    EXPECT_GT(scene.view().backlog().scroll().verticalNormalizedPosition(), 0.1f);
}

TEST(NovelViewTest, AVoicedPageInTheBacklogPlaysItsVoiceAgain) {
    NovelViewTestScene scene(Sheet({
        {"*Start"},
        {"", "Ren", "Ren", "", "", "", "", "", "Listen.", "", "voice/ren_001.wav"},
        {"", "", "", "", "", "", "", "", "Quiet."},
    }));
    RecordingSoundSink sound;
    scene.engine().SetSoundSink(&sound);
    for (int page = 0; page < 2; ++page) {
        ASSERT_TRUE(scene.RunUntilWaiting());
        // The tap is for the first page alone. The second stays on screen, so both pages are in
        // the log and the scenario has not run past its last row.
        if (page == 0) {
            ASSERT_TRUE(scene.Click("Canvas/Tap").ok());
        }
        scene.RunFrames(1);
    }
    // OnClickBacklog refreshes the views itself, so the entries can be looked up without running
    // another frame.
    scene.view().OnClickBacklog();
    const std::string list = "Canvas/Backlog/Viewport/Content/";
    EXPECT_FALSE(scene.Exists(list + "Entry1/VoiceButton"));
    // Playing the pages may have recorded calls of its own. With those cleared, the single call
    // expected below can come from nothing but the button.
    sound.ClearCalls();
    ASSERT_TRUE(scene.Click(list + "Entry0/VoiceButton").ok());
    ASSERT_EQ(sound.calls().size(), 1u);
    EXPECT_NE(sound.calls()[0].find("voice/ren_001.wav"), std::string::npos) << sound.calls()[0];
    // The sink is declared after the scene and so is destroyed before it. Detaching it here keeps
    // the engine from holding a pointer to a sink that is gone.
    scene.engine().SetSoundSink(nullptr);
}

TEST(NovelViewTest, TheWheelOpensTheBacklogUpAndReadsOnDown) {
    NovelViewTestScene scene(Conversation);
    ASSERT_TRUE(scene.RunUntilWaiting());
    // Down: a tap, which turns the page.
    scene.Wheel("Canvas/Tap", -1);
    scene.RunFrames(2);
    // Two frames are too few to type the next line, so a page that no longer waits for input is
    // one that has turned.
    EXPECT_FALSE(scene.engine().page().isWaitingInput());
    // Up: the back log, whose own list then takes the wheel.
    scene.Wheel("Canvas/MessageWindow", 1);
    // The log opens although the page is still typing: OnWheel asks for the Default status and a
    // menu button on offer, not for a finished line.
    scene.RunFrames(1);
    EXPECT_EQ(scene.engine().ui().status(), Status::Backlog);
    EXPECT_TRUE(scene.IsActive("Canvas/Backlog"));
}

TEST(NovelViewTest, HidingTheWindowAndATapToShowItAgain) {
    NovelViewTestScene scene(Conversation);
    ASSERT_TRUE(scene.RunUntilWaiting());
    ASSERT_TRUE(scene.Click("Canvas/Menu/OpenButton").ok());
    scene.RunFor(0.3);
    ASSERT_TRUE(scene.Click("Canvas/Menu/Panel/HideButton").ok());
    // Half a second covers the window's fade, which is why the visibility can be compared with
    // exactly 0 here and exactly 1 after the tap.
    scene.RunFor(0.5);
    EXPECT_EQ(scene.engine().ui().status(), Status::HideMessageWindow);
    EXPECT_FLOAT_EQ(scene.view().messageWindow().visibility(), 0.0f);
    EXPECT_FALSE(scene.IsActive("Canvas/Menu"));

    // The tap that shows the window does not turn the page.
    const std::string page = scene.TextOf(Body);
    ASSERT_TRUE(scene.Click("Canvas/Tap").ok());
    scene.RunFor(0.5);
    EXPECT_EQ(scene.engine().ui().status(), Status::Default);
    EXPECT_FLOAT_EQ(scene.view().messageWindow().visibility(), 1.0f);
    EXPECT_EQ(scene.TextOf(Body), page);
    // The body alone could match by chance of timing; the arrow shows that the same page is still
    // waiting for its tap.
    EXPECT_TRUE(scene.view().messageWindow().isArrowShown());
}

// What the player's setting leads to: in a fresh scene no page has been read yet, so skipping read
// text alone halts at the first page, while skipping everything runs on to the choices.
struct SkipCase {
    bool readOnly;
    bool reachesChoices;
};

class NovelViewSkipTest : public ::testing::TestWithParam<SkipCase> {};

TEST_P(NovelViewSkipTest, SkipStopsAtUnreadTextOnlyWhenTheEngineSaysSo) {
    NovelViewTestScene scene(Conversation);
    scene.engine().mutableConfig().isSkipReadOnly = GetParam().readOnly;
    scene.RunFrames(2);
    ASSERT_TRUE(scene.Click("Canvas/Menu/OpenButton").ok());
    scene.RunFor(0.3);
    ASSERT_TRUE(scene.Click("Canvas/Menu/Panel/SkipToggle").ok());
    // Time enough for the free skip to pass three pages; the restricted one has stopped long
    // before.
    scene.RunFor(1.5);

    EXPECT_EQ(scene.IsActive("Canvas/Selections"), GetParam().reachesChoices);
    // Unread text, or the choices, stop fast forward in the engine; the toggle follows.
    EXPECT_FALSE(scene.engine().isSkip());
    EXPECT_FALSE(scene.view().menu().skipToggle().isOn());
    // In the first case the opening line is left standing, typed out in full. In the second the
    // window still holds Ren's question, the last page before the choices.
    if (GetParam().readOnly) {
        EXPECT_EQ(scene.TextOf(Body), "Hello there, it is a fine evening.");
    } else {
        EXPECT_EQ(scene.TextOf(Body), "Where shall we go?");
    }
}

INSTANTIATE_TEST_SUITE_P(ReadOnlyOrNot, NovelViewSkipTest,
                         ::testing::Values(SkipCase{true, false}, SkipCase{false, true}));

TEST(NovelViewTest, TheAutoToggleTurnsThePagesAndFollowsTheEngine) {
    NovelViewTestScene scene(Conversation);
    scene.RunFrames(1);
    ASSERT_TRUE(scene.Click("Canvas/Menu/OpenButton").ok());
    scene.RunFor(0.3);
    ASSERT_TRUE(scene.Click("Canvas/Menu/Panel/AutoToggle").ok());
    // Checked right after the click: the toggle's callback goes straight to the engine through
    // OnClickAuto, without waiting for an update.
    EXPECT_TRUE(scene.engine().isAuto());
    // Typed out, then a pause that grows with the page's length, then the next page.
    scene.RunFor(2.5);
    EXPECT_EQ(scene.TextOf(Body), "Hello there, it is a fine evening.");
    // The two checks lie on either side of the page turn: after 2.5 s the finished first line is
    // still up, and 1.5 s later the narration has taken its place.
    scene.RunFor(1.5);
    EXPECT_EQ(std::string("The lanterns were coming on.").rfind(scene.TextOf(Body), 0), 0u)
        << scene.TextOf(Body);

    // Switched off in the engine, not through the toggle, so it is NovelView's Mirror call that
    // has to carry the change back to the menu.
    scene.engine().SetAuto(false);
    scene.RunFrames(1);
    EXPECT_FALSE(scene.view().menu().autoToggle().isOn());
}

TEST(NovelViewTest, LayersCrossFade) {
    NovelViewTestScene scene(Sheet({
        {"*Start"},
        {"Bg", "bg/room.png", "1"},
        {"Wait", "1.2"},
        {"Bg", "bg/night.png", "1"},
        {"Character", "Ren", "chara/ren.png", "right", "", "1"},
        {"Wait", "1.2"},
        {"Character", "Ren", "chara/ren_smile.png", "right", "", "1"},
        {"Wait", "5"},
    }));
    // The fades last 1 s and do not hold up the sheet, while the waits do: the first background
    // starts at 0 s, the second with Ren at 1.2 s, and Ren's new pose at 2.4 s. The checks fall at
    // 0.5, 1.7, 2.7 and 4.2 s. The closing 5 s wait keeps the scenario from running out meanwhile.
    const std::string bg = "Canvas/Layers/Background/Bg/";
    auto alpha = [&](const std::string& path) {
        return scene.Find(path)->GetComponent<engine::ui::Graphic>()->color().a;
    };
    scene.RunFor(0.5);
    EXPECT_GT(alpha(bg + "Current"), 0.2f);
    EXPECT_LT(alpha(bg + "Current"), 0.8f);

    scene.RunFor(1.2);  // into the second background's cross-fade
    EXPECT_GT(alpha(bg + "Current"), 0.0f);
    EXPECT_LT(alpha(bg + "Current"), 1.0f);
    EXPECT_FLOAT_EQ(alpha(bg + "Previous"), 1.0f);  // the old background stays under it
    const std::string ren = "Canvas/Layers/Characters/Ren/";
    EXPECT_GT(alpha(ren + "Current"), 0.0f);
    EXPECT_LT(alpha(ren + "Current"), 1.0f);

    scene.RunFor(1.0);  // the new pose cross-fades over the old one
    EXPECT_GT(alpha(ren + "Current"), 0.0f);
    EXPECT_LT(alpha(ren + "Current"), 1.0f);
    // An old pose fades out while the new one fades in, unlike the old background above, which
    // stays opaque underneath.
    EXPECT_GT(alpha(ren + "Previous"), 0.0f);
    EXPECT_LT(alpha(ren + "Previous"), 1.0f);

    scene.RunFor(1.5);
    EXPECT_FLOAT_EQ(alpha(ren + "Current"), 1.0f);
    // The object of the old picture is still there to be found after the fade; it is merely fully
    // transparent.
    EXPECT_FLOAT_EQ(alpha(ren + "Previous"), 0.0f);
    // The character stands on the right.
    const auto corners = scene.Find("Canvas/Layers/Characters/Ren")->transform().GetWorldCorners();
    EXPECT_GT((corners[0].x + corners[2].x) / 2, 0.0f);
}

TEST(NovelViewTest, WhoeverIsNotSpeakingIsDimmed) {
    NovelViewTestScene scene(Sheet({
        {"*Start"},
        {"Character", "Aoi", "chara/aoi.png", "left", "", "0"},
        {"Character", "Ren", "chara/ren.png", "right", "", "0"},
        {"", "Aoi", "Aoi", "", "", "", "", "", "Me first."},
        {"", "Ren", "Ren", "", "", "", "", "", "Then me."},
    }));
    // Dimming is read from the tint, apart from the colour whose alpha carries the fades in the
    // test above. One channel is enough to tell lit from dimmed.
    auto tint = [&](const std::string& name) {
        return scene.Find("Canvas/Layers/Characters/" + name + "/Current")
            ->GetComponent<engine::ui::Graphic>()
            ->tint()
            .r;
    };
    ASSERT_TRUE(scene.RunUntilWaiting());
    scene.RunFor(0.3);
    EXPECT_FLOAT_EQ(tint("Aoi"), 1.0f);
    EXPECT_LT(tint("Ren"), 0.7f);
    ASSERT_TRUE(scene.Click("Canvas/Tap").ok());
    // Few enough frames to catch Ren on the way up, strictly between the dimmed tint and full
    // light; the 0.3 s run after it lets the change finish.
    scene.RunFrames(3);
    // Lighting changes over a few frames, not at once.
    EXPECT_GT(tint("Ren"), LayerView::DimTint.r);
    EXPECT_LT(tint("Ren"), 1.0f);
    scene.RunFor(0.3);
    EXPECT_FLOAT_EQ(tint("Ren"), 1.0f);
    EXPECT_LT(tint("Aoi"), 0.7f);
}

TEST(NovelViewTest, PictureChoicesArePlacedWhereTheScenarioSays) {
    NovelViewTestScene scene(Sheet({
        {"*Start"},
        {"SpriteSelection", "Bakery", "ui/left.png", "0.2", "0.5"},
        {"SpriteSelection", "Tower", "ui/right.png", "0.8", "0.5"},
        {"SelectionEnd"},
        {"*Bakery"},
        {"", "", "", "", "", "", "", "", "Bread."},
        {"EndScenario"},
        {"*Tower"},
        {"", "", "", "", "", "", "", "", "Bells."},
        {"EndScenario"},
    }));
    scene.RunFrames(3);
    ASSERT_TRUE(scene.IsActive("Canvas/Selections/Sprite1"));
    // The row has no text cell, so the caption shown is the choice's own name, which is also the
    // label it jumps to.
    EXPECT_EQ(scene.TextOf("Canvas/Selections/Sprite1/Caption/Text"), "Tower");
    const auto left = scene.Find("Canvas/Selections/Sprite0")->transform().GetWorldCorners();
    const auto right = scene.Find("Canvas/Selections/Sprite1")->transform().GetWorldCorners();
    // The right edge of the first picture lies left of the second one's left edge: placed at 0.2
    // and 0.8, they keep clear of each other.
    EXPECT_LT(left[2].x, right[0].x);
    ASSERT_TRUE(scene.Click("Canvas/Selections/Sprite1").ok());
    ASSERT_TRUE(scene.RunUntilWaiting());
    scene.RunFrames(1);
    EXPECT_EQ(scene.TextOf(Body), "Bells.");
}

TEST(NovelViewTest, TheEndCardComesUpWhenTheScenarioEnds) {
    NovelViewTestScene scene(Sheet({
        {"*Start"},
        {"", "", "", "", "", "", "", "", "Goodbye."},
        {"EndScenario"},
    }));
    ASSERT_TRUE(scene.RunUntilWaiting());
    ASSERT_TRUE(scene.Click("Canvas/Tap").ok());
    // The end card takes EndCardSeconds, 1 s, to come up, and the message window fades out in the
    // same time span, so 1.5 s sees both finished.
    scene.RunFor(1.5);
    EXPECT_TRUE(scene.engine().isEndScenario());
    EXPECT_TRUE(scene.IsActive("Canvas/EndCard"));
    EXPECT_FALSE(scene.IsActive("Canvas/Menu"));
    EXPECT_FLOAT_EQ(scene.view().messageWindow().visibility(), 0.0f);
}

}  // namespace
}  // namespace novel::ui
