/*
 * Plays small scenarios through a whole Engine and checks what a player would notice: text,
 * layers, sounds, choices, waits and log lines. A test builds its rows as text, boots the engine
 * with them, starts at a label and then moves time on by frames, with taps where the scenario
 * waits for the player. Sound goes to a recording sink, so calls can be compared as strings. Log
 * lines are caught by a sink that has to exist before the step that writes them. Row numbers in
 * those lines count the sheet's header as row 1 and the label as row 2.
 */
#include "novel/Engine.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "novel/testing/NovelTestSupport.h"

namespace novel {
namespace {

using namespace testing_support;
using Channel = SoundSink::Channel;

// One parameter of each type, in the columns name, type and default. Several expected numbers
// below start from human_point = 50.
const std::string Parameters =
    "heroine_name\tstring\tAoi\n"
    "human_point\tint\t50\n"
    "met_zaz\tbool\tfalse\n"
    "ratio\tfloat\t0.5\n";

class PlaybackTest : public EngineFixture {};

TEST_F(PlaybackTest, TypesTextWithSpeakerAndInterpolatedParameters) {
    Boot(Label("Start") +
             Row({"", "vuz", "{heroine_name}", "", "", "", "", "",
                  "Hi, I'm {heroine_name}. {{ok}}"}) +
             Say("", "Narration."),
         Parameters);
    std::vector<std::string> changes;
    // Subscribed before the start so the first page is caught too.
    auto subscription = engine.page().onChangeText().Subscribe([&](const MessagePage& page) {
        changes.push_back((page.speaker() ? page.speaker()->nameText : "-") + ":" + page.text());
    });
    Start();

    ASSERT_TRUE(engine.page().speaker().has_value());
    EXPECT_EQ(engine.page().speaker()->characterName, "vuz");
    EXPECT_EQ(engine.page().speaker()->nameText, "Aoi");
    EXPECT_EQ(Text(), "Hi, I'm Aoi. {ok}");
    EXPECT_EQ(Visible(), "H");  // the first letter shows with the page
    Run(0.1);                   // 40 characters a second
    // 0.1 s at 40 a second adds four characters to the one already there, which makes five.
    EXPECT_EQ(Visible(), "Hi, I");

    engine.OnInput();  // the first tap finishes the line…
    EXPECT_EQ(Visible(), "Hi, I'm Aoi. {ok}");
    engine.Update(Frame);
    // The first tap was used up by finishing the line; had it also counted for the page, this
    // update would have turned it.
    EXPECT_EQ(Text(), "Hi, I'm Aoi. {ok}");
    EXPECT_TRUE(engine.page().isWaitingInput());
    engine.OnInput();  // …the second goes on
    engine.Update(Frame);
    EXPECT_EQ(Text(), "Narration.");
    EXPECT_FALSE(engine.page().speaker().has_value());
    // One entry per page: letters appearing and the tap that finished the line do not report a
    // change of text.
    EXPECT_EQ(changes, (std::vector<std::string>{"Aoi:Hi, I'm Aoi. {ok}", "-:Narration."}));

    Next();
    EXPECT_TRUE(engine.isEndScenario());
}

// Character i shows once the line has typed for i/cps seconds: the first on the page's own
// frame, the last as the typing ends, and the next mark comes with the last.
TEST_F(PlaybackTest, EachCharacterShowsWhenItsTimeComes) {
    Boot(Label("Start") + Say("", "Abcd") + Say("", "Next."));
    engine.mutableConfig().textCharactersPerSecond = 30;  // one character every other frame
    Start();
    struct Case {
        int frames;  // since the page began
        std::string visible;
        bool waiting;
    };
    // With two frames to a character, b is due at frame 2, c at 4 and d at 6, so frame 5 still
    // shows "Abc". Frame counts must rise from case to case, because ran carries on instead of
    // starting over.
    const Case cases[] = {
        {0, "A", false}, {1, "A", false}, {2, "Ab", false}, {5, "Abc", false}, {6, "Abcd", true},
        {7, "Abcd", true},
    };
    int ran = 0;
    for (const Case& c : cases) {
        // Runs just the frames missing since the last case: from 2 to 5 that is three.
        for (; ran < c.frames; ++ran) engine.Update(Frame);
        EXPECT_EQ(Visible(), c.visible) << c.frames << " frames";
        EXPECT_EQ(engine.page().isTypingDone(), c.waiting) << c.frames << " frames";
        EXPECT_EQ(engine.page().isWaitingInput(), c.waiting) << c.frames << " frames";
    }
    engine.OnInput();  // typed out: a tap goes straight on
    engine.Update(Frame);
    EXPECT_EQ(Visible(), "N");
}

TEST_F(PlaybackTest, PageControlKeepsRowsOnOnePage) {
    // The controls differ in whether they wait and whether they break the line. "Br" breaks
    // without a wait, "Input" waits and stays on the line, "BrInput" waits and then breaks,
    // "NoWait" does neither. A row with no control ends the page.
    Boot(Label("Start") + Say("Zaz", "One.", "Br") + Say("", "Two.", "Input") +
         Say("", " Three.", "BrInput") + Say("", "Four.", "NoWait") + Say("", " Five.") +
         Say("", "New page."));
    Start();
    Run(0.5);
    EXPECT_EQ(Text(), "One.\nTwo.");  // Br goes on without a tap
    EXPECT_TRUE(engine.page().isWaitingInput());
    Next();
    Run(0.5);
    // " Three." follows on the same line, and its own break shows once "Four." arrives.
    EXPECT_EQ(Text(), "One.\nTwo. Three.");
    Next();
    Run(1);
    EXPECT_EQ(Text(), "One.\nTwo. Three.\nFour. Five.");
    EXPECT_EQ(engine.page().speaker()->nameText, "Zaz");  // the page keeps its first speaker
    Next();
    EXPECT_EQ(Text(), "New page.");
    // A page is one back log entry however many rows and taps built it; the second entry is the
    // new page.
    ASSERT_EQ(engine.backlog().entries().size(), 2u);
    EXPECT_EQ(engine.backlog().entries()[0].text, "One.\nTwo. Three.\nFour. Five.");
}

// How long the engine may go without an update: not at all while anything runs on the
// scenario's clock, for ever while only the player can move it on.
TEST_F(PlaybackTest, TheEngineSleepsOnlyWhileWaitingForThePlayer) {
    struct Case {
        const char* what;
        std::string rows;
        double runSeconds;
        bool sleeps;
    };
    // Each case gives the rows, how long to play them and whether the engine may then sleep. The
    // times are picked so that the state in question still holds: a 3 s fade or a 5 s wait is far
    // from over after 1 s, and the long page is still typing after 0.3 s.
    const std::vector<Case> cases = {
        {"a typed page waits for a tap", Say("", "Hello."), 1, true},
        {"a page types", Say("", "A page long enough to type for a good while."), 0.3, false},
        {"a timed wait", Row({"Wait", "5"}) + Say("", "Later."), 1, false},
        {"a wait for a tap", Row({"WaitInput"}) + Say("", "Later."), 1, true},
        {"a wait for a tap or a time-out", Row({"WaitInput", "5"}) + Say("", "Later."), 1,
         false},
        {"a fade under a page",
         Row({"Bg", "bg/room.png", "3"}) + Say("", "Hello."), 1, false},
        {"choices", Row({"Selection", "Left", "", "", "", "", "", "", "Go left"}) +
                        Row({"SelectionEnd"}) + Label("Left") + Say("", "Left."),
         1, true},
        {"the end", Row({"EndScenario"}), 1, true},
    };
    for (const Case& test : cases) {
        // An engine per case, so nothing from one scenario keeps the next one awake.
        Engine played;
        played.Boot(MakeScript(Label("Start") + test.rows));
        played.StartGame("Start");
        for (double t = 0; t < test.runSeconds; t += Frame) played.Update(Frame);
        // NoWake means no update is needed until the player acts; 0 asks for one on the next
        // frame.
        EXPECT_EQ(played.idleSeconds(), test.sleeps ? Engine::NoWake : 0.0) << test.what;
    }

    // Auto reading and fast forward turn pages by themselves.
    Boot(Label("Start") + Say("", "One.") + Say("", "Two."));
    Start();
    Run(1);
    EXPECT_EQ(engine.idleSeconds(), Engine::NoWake);
    engine.SetAuto(true);
    // The page is fully typed and waits for a tap, as in the line before; Auto alone makes the
    // difference, since it turns the page when its time comes.
    EXPECT_EQ(engine.idleSeconds(), 0.0);
    engine.SetAuto(false);
    engine.SetSkip(true);
    EXPECT_EQ(engine.idleSeconds(), 0.0);
    engine.SetSkip(false);
    // The back log holds the scenario; a read mark is written a second after it was made.
    Next();
    engine.ui().SetStatus(UiManager::UiStatus::Backlog);
    engine.Update(Frame);
    // With the scenario held, the pending write is what still needs the clock. One frame of its
    // delay has passed, so the engine may sleep for the rest.
    EXPECT_NEAR(engine.idleSeconds(), Engine::SystemDataWriteDelaySeconds - Frame, 1e-6);
    Run(Engine::SystemDataWriteDelaySeconds);
    // The write is done and nothing else runs, so the engine can sleep without limit again.
    EXPECT_EQ(engine.idleSeconds(), Engine::NoWake);
}

TEST_F(PlaybackTest, LayersShowCrossFadeAndHideAsTimedState) {
    // The background fades in over 1 s and holds the rows after it. The first Character row has a
    // time of 0 and shows at once; the second changes the same character's picture over 0.5 s and
    // moves it to the right.
    Boot(Label("Start") + Row({"Bg", "bg/room.png", "1", "", "", "", "", "Wait"}) +
         Row({"Character", "Diruvo", "chara/diruvo_smile.png", "left", "0.1", "0"}) +
         Row({"Character", "Diruvo", "chara/diruvo_angry.png", "right", "", "0.5"}) +
         Say("", "Look.") + Row({"CharacterOff", "Diruvo", "0.5", "", "", "", "", "Wait"}) +
         Say("", "Gone."));
    Start();
    const GraphicObject* bg = engine.graphics().Find("Bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->layer, GraphicObject::Layer::Background);
    // The layer exists from its row's first frame, still fully transparent.
    EXPECT_FLOAT_EQ(bg->alpha, 0.0f);
    EXPECT_EQ(engine.graphics().Find("Diruvo"), nullptr);  // WaitType Wait holds the row
    Run(0.5);
    EXPECT_NEAR(bg->alpha, 0.5f, 0.02f);
    Run(0.55);
    // 1.05 s in all, just past the 1 s fade, so the alpha must have stopped at exactly 1.
    EXPECT_FLOAT_EQ(bg->alpha, 1.0f);

    const GraphicObject* diruvo = engine.graphics().Find("Diruvo");
    ASSERT_NE(diruvo, nullptr);
    EXPECT_EQ(diruvo->pattern, "chara/diruvo_angry.png");
    // Both Character rows ran in one frame once the fade let go, so the first picture is already
    // the one being faded from.
    EXPECT_EQ(diruvo->previousPattern, "chara/diruvo_smile.png");
    EXPECT_FLOAT_EQ(diruvo->x, 0.75f);
    Run(0.25);
    // Half of the 0.5 s cross-fade. The tolerance is wide because it began somewhere within the
    // frames run above.
    EXPECT_NEAR(diruvo->crossFade, 0.5f, 0.1f);
    Run(0.3);
    // Once the cross-fade ends the old picture is dropped, and an empty name says that none is
    // running.
    EXPECT_TRUE(diruvo->previousPattern.empty());
    EXPECT_EQ(Text(), "Look.");

    Next();
    // Still there while it fades out; the layer is removed when its 0.5 s are over, and "Gone."
    // waits for that.
    EXPECT_NE(engine.graphics().Find("Diruvo"), nullptr);
    Run(0.6);
    EXPECT_EQ(engine.graphics().Find("Diruvo"), nullptr);
    EXPECT_EQ(Text(), "Gone.");
    // Backgrounds draw under characters.
    EXPECT_EQ(engine.graphics().objects().front()->name, "Bg");
}

TEST_F(PlaybackTest, SoundsGoToTheSink) {
    Boot(Label("Start") + Row({"Bgm", "bgm/morning.ogg", "2"}) + Row({"Se", "se/door.wav"}) +
         Row({"Ambience", "amb/rain.ogg"}) + Say("Rudizu", "Hello.", "", "voice/rudizu_001.ogg") +
         Row({"StopBgm", "1.5"}) + Row({"StopAmbience"}) + Row({"StopVoice"}) + Say("", "Quiet."));
    // Drops what booting sent to the sink, so the list begins with the scenario's own rows.
    sound.ClearCalls();
    Start();
    Next();
    // Music and ambience loop, effects and voices do not. Rows without a fade time come out as
    // fade=0, and the voice comes from the text row itself.
    EXPECT_EQ(sound.calls(), (std::vector<std::string>{
                                 "Play Music bgm/morning.ogg loop fade=2",
                                 "Play SoundEffect se/door.wav fade=0",
                                 "Play Ambience amb/rain.ogg loop fade=0",
                                 "Play Voice voice/rudizu_001.ogg fade=0",
                                 "Stop Music fade=1.5",
                                 "Stop Ambience fade=0",
                                 "Stop Voice fade=0",
                             }));
    engine.SetVolume(Channel::Music, 0.25f);
    // 7 is cut to the top of the range from 0 to 1.
    engine.SetVolume(Channel::Voice, 7.0f);  // clamped
    EXPECT_FLOAT_EQ(sound.volume(Channel::Music), 0.25f);
    EXPECT_FLOAT_EQ(engine.volume(Channel::Voice), 1.0f);
}

TEST_F(PlaybackTest, JumpsCallsAndReturns) {
    // The subroutine stands after the Jump, so "Hello." can be reached through the Call alone.
    // "Skipped." lies between the Jump and the next label and must not appear.
    Boot(Label("Start") + Row({"Call", "Greeting"}) + Say("", "Back.") + Row({"Jump", "End"}) +
         Say("", "Skipped.") + Label("Greeting") + Say("", "Hello.") + Row({"Return"}) +
         Label("End") + Say("", "The end."));
    Start();
    EXPECT_EQ(Text(), "Hello.");
    Next();
    EXPECT_EQ(Text(), "Back.");
    Next();
    EXPECT_EQ(Text(), "The end.");
    Next();
    // No EndScenario row here: running out of rows ends the play too.
    EXPECT_TRUE(engine.isEndScenario());
}

TEST_F(PlaybackTest, FallingOffASheetEndsRatherThanRunningIntoTheNext) {
    ScriptBuilder builder;
    // Two sheets in one script, so a row does follow "Only line." in the script as a whole, but it
    // belongs to another file.
    builder.AddSheet("a.tsv", SheetHeader + Label("Start") + Say("", "Only line."));
    builder.AddSheet("b.tsv", SheetHeader + Say("", "Never."));
    engine.Boot(*builder.Build());
    Start();
    Next();
    EXPECT_TRUE(engine.isEndScenario());
    // The page keeps its last text after the end; BranchTest has to allow for that.
    EXPECT_EQ(Text(), "Only line.");
}

TEST_F(PlaybackTest, ALoopInASheetDoesNotFreezeAFrame) {
    // The loop has no text or wait to stop it, so one Update would not return unless the engine
    // limits the work of a frame.
    Boot(Label("Start") + Row({"Param", "human_point = human_point + 1"}) + Row({"Jump", "Start"}),
         Parameters);
    Start();
    engine.Update(Frame);
    EXPECT_FALSE(engine.isEndScenario());
    // The exact count depends on that limit; the test asks just for progress.
    EXPECT_GT(engine.GetParameter("human_point")->value.asInt(), 50);
}

struct BranchCase {
    int points;
    const char* expected;
};

class BranchTest : public EngineFixture, public testing::WithParamInterface<BranchCase> {};

TEST_P(BranchTest, TakesTheFirstTrueBranch) {
    // The inner If has an EndIf of its own, which must not close the outer block. With 50 points
    // the first test fails, "human_point >= 50 and not met_zaz" holds, the inner test holds too,
    // and the ElseIf for 20 is passed over although 50 >= 20. With 60 the inner text is left out.
    Boot(Label("Start") + Row({"If", "human_point >= 80"}) + Say("", "Beloved.") +
             Row({"ElseIf", "human_point >= 50 and not met_zaz"}) + Say("", "Friends.") +
             Row({"If", "human_point == 50"}) + Say("", "Exactly half.") + Row({"EndIf"}) +
             Row({"ElseIf", "human_point >= 20"}) + Say("", "Acquaintances.") + Row({"Else"}) +
             Say("", "Strangers.") + Row({"EndIf"}) + Say("", "After."),
         Parameters);
    // Sets the points after the parameters got their defaults and before the first If is reached.
    engine.SetGameStartCallback([](Engine& e) {
        ASSERT_TRUE(e.TrySetParameter("human_point", Value(GetParam().points)).ok());
    });
    Start();
    std::string seen = Text();
    while (!engine.isEndScenario()) {
        Next();
        // The last Next ends the play and the page still shows "After.", so without this check it
        // would be collected twice.
        if (!engine.isEndScenario()) seen += " " + Text();
    }
    EXPECT_EQ(seen, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Conditions, BranchTest,
                         testing::Values(BranchCase{90, "Beloved. After."},
                                         BranchCase{50, "Friends. Exactly half. After."},
                                         BranchCase{60, "Friends. After."},
                                         BranchCase{30, "Acquaintances. After."},
                                         BranchCase{0, "Strangers. After."}));

TEST_F(PlaybackTest, AssignsParametersWithTypeChecks) {
    Boot(Label("Start") +
             Row({"Param", "human_point = human_point + 5", "ratio = human_point / 2"}) +
             Row({"Param", "met_zaz = human_point > 50"}) + Row({"Param", "human_point = 'many'"}) +
             Row({"Param", "human_point = 1 / 0"}) + Say("", "{human_point} {ratio} {met_zaz}"),
         Parameters);
    base::CapturingLogSink log;
    Start();
    // 55 / 2 divides two ints and gives 27, which the float parameter then shows as "27.0", not
    // 27.5.
    EXPECT_EQ(Text(), "55 27.0 true");
    // Row 5 is the third Param row: after the header and the label, the Param rows are 3 to 6.
    EXPECT_TRUE(log.Contains("main.tsv:5: parameter 'human_point' is int, not string",
                             base::Log::Level::Error))
        << log.Joined();
    // The message may quote the whole assignment or just its right side; both are accepted.
    EXPECT_TRUE(log.Contains("main.tsv:6: in 'human_point = 1 / 0'") ||
                log.Contains("main.tsv:6: in ' 1 / 0': division by zero"))
        << log.Joined();
}

TEST_F(PlaybackTest, AConditionThatFailsAtRunTimeIsLoggedWithItsRowAndTakenAsFalse) {
    // The expression parses well and fails when evaluated, so the error comes during play. Taking
    // it as false sends the play to the Else.
    Boot(Label("Start") + Row({"If", "human_point / 0 > 1"}) + Say("", "No.") + Row({"Else"}) +
             Say("", "Yes.") + Row({"EndIf"}),
         Parameters);
    base::CapturingLogSink log;
    Start();
    EXPECT_EQ(Text(), "Yes.");
    EXPECT_TRUE(log.Contains("main.tsv:3: in 'human_point / 0 > 1': division by zero"))
        << log.Joined();
}

TEST_F(PlaybackTest, TextChoicesWaitForThePickAndGoToItsLabel) {
    Boot(Label("Start") + Say("Diruvo", "Come with me?") +
             Row({"Selection", "Yes", "", "", "", "", "", "", "Go with Diruvo"}) +
             Row({"Selection", "Secret", "met_zaz", "", "", "", "", "", "Ask about Zaz"}) +
             Row({"Selection", "No", "human_point < 100", "", "", "", "", "",
                  "Stay, {heroine_name}"}) +
             Row({"SelectionEnd"}) + Label("Yes") + Say("", "We went.") + Row({"EndScenario"}) +
             Label("No") + Say("", "I stayed.") + Label("Secret") + Say("", "Hush."),
         Parameters);
    // Fast forward over any text, which stops at the choices.
    engine.mutableConfig().isSkipReadOnly = false;
    engine.SetSkip(true);
    Start();
    Run(0.2);
    ASSERT_EQ(engine.selections().selections().size(), 2u);
    EXPECT_TRUE(engine.selections().isWaiting());
    // Reaching the choices switches fast forward off, so it does not race on after the pick.
    EXPECT_FALSE(engine.isSkip());
    EXPECT_EQ(engine.selections().selections()[1].text, "Stay, Aoi");
    // Two choices are offered, so index 5 is refused and the wait goes on.
    EXPECT_FALSE(engine.Select(5));
    Run(2);
    EXPECT_EQ(Text(), "Come with me?");  // still waiting
    EXPECT_TRUE(engine.Select(1));
    engine.Update(Frame);
    EXPECT_EQ(Text(), "I stayed.");
    EXPECT_TRUE(engine.selections().selections().empty());
    // The picked choice goes into the back log after the page that asked, with its parameters
    // filled in.
    EXPECT_EQ(engine.backlog().entries()[1].text, "Stay, Aoi");
}

TEST_F(PlaybackTest, PictureChoicesCarrySpriteNames) {
    Boot(Label("Start") +
         Row({"SpriteSelection", "Left", "ui/flick_左フリック.png", "0.1", "0.5"}) +
         Row({"SpriteSelection", "Right", "ui/flick_右フリック.png", "0.9", "0.5"}) +
         Row({"Selection", "Neither", "", "", "", "", "", "", "Neither"}) + Row({"SelectionEnd"}) +
         Label("Left") + Say("", "Left.") + Label("Right") + Say("", "Right.") + Label("Neither") +
         Say("", "Neither."));
    Start();
    // These are positions in the full list of choices, text ones included, not a count of
    // pictures.
    EXPECT_EQ(engine.selections().spriteSelections(), (std::vector<size_t>{0, 1}));
    const Selection& right = engine.selections().selections()[1];
    EXPECT_EQ(right.kind, Selection::Kind::Sprite);
    EXPECT_FLOAT_EQ(right.x, 0.9f);
    // A part no picture's name contains picks nothing, so the choices stay open for the next call.
    EXPECT_FALSE(engine.selections().SelectSpriteContaining("上フリック"));
    // Part of the file name is enough, so a caller need not know the folder or the ending.
    EXPECT_TRUE(engine.selections().SelectSpriteContaining("右フリック"));
    engine.Update(Frame);
    EXPECT_EQ(Text(), "Right.");
}

TEST_F(PlaybackTest, WaitsForSecondsTapsAndTheCustomTrigger) {
    Boot(Label("Start") + Row({"Wait", "1.5"}) + Say("", "After the pause.", "NoWait") +
         Row({"WaitInput"}) + Say("", "Tapped.") + Row({"WaitCustom"}) + Say("", "Chosen."));
    Start();
    // 1.4 s is short of the 1.5 s wait and the further 0.2 s passes it.
    Run(1.4);
    EXPECT_EQ(Text(), "");
    Run(0.2);
    EXPECT_EQ(Text(), "After the pause.");
    // Long enough for the text to be typed out, so it is the WaitInput row that holds and not the
    // typing.
    Run(3);
    EXPECT_EQ(Text(), "After the pause.");  // WaitInput holds
    engine.OnInput();
    engine.Update(Frame);
    EXPECT_EQ(Text(), "After the pause.Tapped.");  // NoWait kept the page open
    Next();
    Run(5);
    EXPECT_EQ(Text(), "After the pause.Tapped.");  // WaitCustom holds; taps do nothing to it
    // Had this tap been kept for later, the second that follows would have shown it.
    engine.OnInput();
    Run(1);
    EXPECT_EQ(Text(), "After the pause.Tapped.");
    engine.ui().SetCustomInputTrigger(true);
    engine.Update(Frame);
    EXPECT_EQ(Text(), "Chosen.");
    EXPECT_FALSE(engine.ui().isCustomInputTrigger());  // the row took the trigger
}

TEST_F(PlaybackTest, WindowAndMenuRowsSetTheirFlags) {
    // The flag rows do not wait, so both have run by the time the first page shows.
    Boot(Label("Start") + Row({"HideMessageWindow"}) + Row({"HideMenuButton"}) +
         Say("", "Hidden.") + Row({"ShowMessageWindow"}) + Row({"ShowMenuButton"}) +
         Say("", "Shown."));
    Start();
    EXPECT_FALSE(engine.isMessageWindowShown());
    EXPECT_FALSE(engine.ui().isShowMenuButton());
    Next();
    EXPECT_TRUE(engine.isMessageWindowShown());
    EXPECT_TRUE(engine.ui().isShowMenuButton());
}

TEST_F(PlaybackTest, BacklogAndHiddenWindowHoldTheScenario) {
    Boot(Label("Start") + Say("", "One.") + Say("", "Two."));
    Start();
    engine.page().FinishTyping();
    engine.ui().SetStatus(UiManager::UiStatus::Backlog);
    // The page is typed out, so without the open back log this tap would turn it.
    engine.OnInput();
    Run(1);
    EXPECT_EQ(Text(), "One.");
    engine.ui().SetStatus(UiManager::UiStatus::HideMessageWindow);
    engine.OnInput();  // the tap only shows the window again
    engine.Update(Frame);
    EXPECT_EQ(engine.ui().status(), UiManager::UiStatus::Default);
    EXPECT_EQ(Text(), "One.");
    // Back in the default state a tap moves the scenario on again.
    Next();
    EXPECT_EQ(Text(), "Two.");
}

TEST_F(PlaybackTest, EndScenarioRowEndsThePlay) {
    Boot(Label("Start") + Row({"EndScenario"}) + Say("", "Never."));
    Start();
    EXPECT_TRUE(engine.isEndScenario());
    // The row comes before the text, so no page was ever begun.
    EXPECT_EQ(Text(), "");
}

TEST_F(PlaybackTest, RowsThatCannotBeMadeAreLoggedAndSkipped) {
    // Made before Boot so that it also catches lines logged while the rows are turned into
    // commands.
    base::CapturingLogSink log;
    // One row with a name no command has, one with a known command and an argument it cannot use.
    // Both are left out, and the text after them still plays.
    Boot(Label("Start") + Row({"Teleport", "Moon"}) + Row({"Wait", "soon"}) +
         Say("", "Still here."));
    Start();
    EXPECT_EQ(Text(), "Still here.");
    EXPECT_TRUE(log.Contains("main.tsv:3: unknown command 'Teleport'")) << log.Joined();
    EXPECT_TRUE(log.Contains("main.tsv:4: Wait: Arg1 'soon' is not a number")) << log.Joined();
}

TEST_F(PlaybackTest, StartingAtAMissingLabelEndsAtOnceWithALogLine) {
    base::CapturingLogSink log;
    Boot(Label("Start") + Say("", "Hi."));
    Start("Nowhere");
    // The play counts as ended, not as waiting, so a loop that runs until the end of the scenario
    // still stops.
    EXPECT_TRUE(engine.isEndScenario());
    EXPECT_TRUE(log.Contains("no label '*Nowhere'")) << log.Joined();
}

}  // namespace
}  // namespace novel
