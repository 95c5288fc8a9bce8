// The engine's hooks for the game, and the reading modes (skip, auto).

#include <gtest/gtest.h>

#include "base/Log.h"
#include "novel/EndScenarioCommand.h"
#include "novel/Engine.h"
#include "novel/MessageReceiver.h"
#include "novel/testing/NovelTestSupport.h"
#include "novel/SendMessageCommand.h"

namespace novel {
namespace {

using namespace testing_support;

class HooksTest : public EngineFixture {};

// The game's end command commits its data and then lets the engine end the play.
class CommittingEndScenario : public EndScenarioCommand {
public:
    CommittingEndScenario(const ScriptRow& row, int& commits)
        : EndScenarioCommand(row), m_commits(commits) {}
    void Execute(Engine& engine) override {
        // Counted before the base call, since after it the play has already ended.
        ++m_commits;
        EndScenarioCommand::Execute(engine);
    }

private:
    // Refers to a local of the test body, while the engine may hold the command longer, so it must
    // be touched only while rows run.
    int& m_commits;
};

// A game command that does not end anything although it stands where an end would.
class StartCharacterSelect : public EndScenarioCommand {
public:
    StartCharacterSelect(const ScriptRow& row, bool& flag)
        : EndScenarioCommand(row), m_flag(flag) {}
    // Without the call to the base class nothing ends, and the player goes on to the next row.
    void Execute(Engine&) override { m_flag = true; }

private:
    bool& m_flag;
};

// The first row sets the flag and the play runs on to "Pick one."; the tap then reaches the custom
// end command, which counts once and ends the play before the last text.
TEST_F(HooksTest, CustomCommandsComeAheadOfTheBuiltIns) {
    Boot(Label("Start") + Row({"StartCharacterSelect"}) + Say("", "Pick one.") +
         Row({"EndScenario"}) + Say("", "Never shown."));
    int commits = 0;
    bool isCharacterSelect = false;
    std::vector<std::string> asked;
    engine.AddCustomCommandCreator(
        [&](const std::string& id, const ScriptRow& row) -> std::unique_ptr<Command> {
            asked.push_back(id);
            if (id == "EndScenario") return std::make_unique<CommittingEndScenario>(row, commits);
            if (id == "StartCharacterSelect") {
                return std::make_unique<StartCharacterSelect>(row, isCharacterSelect);
            }
            return nullptr;
        });
    // A second creator is asked only for rows the first one left.
    int secondAsked = 0;
    engine.AddCustomCommandCreator([&](const std::string&, const ScriptRow&) {
        ++secondAsked;
        // Null leaves the row to the built-in table, which is how the two text rows get their
        // commands.
        return std::unique_ptr<Command>();
    });
    base::CapturingLogSink log;
    Start();
    EXPECT_TRUE(isCharacterSelect);
    EXPECT_FALSE(engine.isEndScenario());
    EXPECT_EQ(Text(), "Pick one.");
    Next();
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(engine.isEndScenario());
    EXPECT_EQ(Text(), "Pick one.");
    // Commands are built for the whole script at the start, so the creator is asked about the last
    // text as well, although it never runs. Text rows have an empty command id, and the label does
    // not appear as a row.
    EXPECT_EQ(asked, (std::vector<std::string>{"StartCharacterSelect", "", "EndScenario", ""}));
    // The first creator took two of the four rows, which leaves 4 - 2 = 2 for the second.
    EXPECT_EQ(secondAsked, 2);
    EXPECT_FALSE(log.Contains("unknown command")) << log.Joined();
}

// Answers like the game's ticket messages: holds while a request is out.
class TicketReceiver : public MessageReceiver {
public:
    void OnDoCommand(SendMessageCommand& command) override {
        // A row without a second value gives an empty argument, so its entry ends in a space, as
        // in "do FlickCheckStart ".
        calls.push_back("do " + command.name() + " " + command.argument(1));
        if (command.name() == "TicketCheck") isConnecting = true;
    }
    void OnWait(SendMessageCommand& command) override {
        ++waits;
        // Decided anew on every call: true only for "TicketCheck" while the request is out, so
        // "FlickCheckStart" passes at once and both messages are sent during the start.
        command.isWait = command.name() == "TicketCheck" && isConnecting;
    }
    std::vector<std::string> calls;
    int waits = 0;
    bool isConnecting = false;
};

TEST_F(HooksTest, SendMessageHoldsUntilTheReceiverReleases) {
    Boot(Label("Start") + Row({"SendMessage", "FlickCheckStart"}) +
         Row({"SendMessage", "TicketCheck", "now"}) + Say("", "Tickets: counted."));
    TicketReceiver receiver;
    engine.SetMessageReceiver(&receiver);
    Start();
    EXPECT_EQ(receiver.calls,
              (std::vector<std::string>{"do FlickCheckStart ", "do TicketCheck now"}));
    // The text stays empty because the held message keeps the player from reaching the text row.
    Run(1);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(receiver.calls.size(), 2u);  // OnDoCommand once…
    EXPECT_GE(receiver.waits, 60);         // …OnWait every frame
    receiver.isConnecting = false;
    // A single frame is enough: OnWait clears isWait, and the player runs on to the text row in
    // the same step.
    engine.Update(1.0 / 60);
    EXPECT_EQ(Text(), "Tickets: counted.");
}

// A missing receiver must not block the play: the row is logged with its place in the sheet and
// the text after it still appears.
TEST_F(HooksTest, SendMessageWithoutReceiverGoesOn) {
    Boot(Label("Start") + Row({"SendMessage", "TicketUse"}) + Say("", "On we go."));
    base::CapturingLogSink log;
    Start();
    EXPECT_EQ(Text(), "On we go.");
    EXPECT_TRUE(log.Contains("main.tsv:3: SendMessage 'TicketUse' has no receiver"));
}

// Each play starts from the default 50, and the Param row makes it 50 + 10 = 60. The callback sees
// 50 both times, so it runs after the reset and before the first row.
TEST_F(HooksTest, ParametersResetAtEveryStartBeforeTheStartCallback) {
    Boot(Label("Start") + Row({"Param", "human_point = human_point + 10"}) +
             Say("", "{heroine_name}: {human_point}"),
         "heroine_name\tstring\tHeroine\nhuman_point\tint\t50\n");
    std::vector<std::string> seenAtStart;
    engine.SetGameStartCallback([&](Engine& e) {
        seenAtStart.push_back(e.GetParameter("human_point")->ToString());
        ASSERT_TRUE(e.TrySetParameter("heroine_name", Value("Aoi")).ok());
        // A value of the wrong type is refused and leaves "Aoi" in place, as the page text shows
        // later.
        EXPECT_FALSE(e.TrySetParameter("heroine_name", Value(3)).ok());
        EXPECT_EQ(e.TrySetParameter("no_such", Value(1)).error().code, base::Error::Code::NotFound);
    });
    Start();
    EXPECT_EQ(Text(), "Aoi: 60");
    // If this value outlived the second start, the page would read 99 + 10 = 109.
    ASSERT_TRUE(engine.TrySetParameter("human_point", Value(99)).ok());
    Start();
    EXPECT_EQ(Text(), "Aoi: 60");
    EXPECT_EQ(seenAtStart, (std::vector<std::string>{"50", "50"}));
}

// Follows the dimming over four pages: Diruvo speaks, nobody speaks, then Zaz speaks twice. Only
// on the third page does the hook overrule the speaker.
TEST_F(HooksTest, DimmingLightsTheSpeakerAndTheGameHookComesFirst) {
    Boot(Label("Start") + Row({"Character", "Diruvo", "d.png", "left", "", "0"}) +
             Row({"Character", "Zaz", "z.png", "right", "", "0"}) + Say("Diruvo", "Me.") +
             Say("", "Narration.") + Say("Zaz", "My turn.") + Say("Zaz", "Still me."),
         "light_diruvo\tbool\tfalse\n");
    // Like the game's forced lighting: a true flag lights its character for one decision.
    engine.dimming().SetHook([this](const GraphicObject* object) -> std::optional<bool> {
        if (object && object->name != "Diruvo") return std::nullopt;
        if (engine.GetParameter("light_diruvo")->value.asBool()) {
            (void)engine.TrySetParameter("light_diruvo", Value(false));
            return true;
        }
        // No answer leaves the decision to the usual rule, by which the one who is not speaking is
        // dimmed.
        return std::nullopt;
    });
    Start();
    const auto dimmed = [&](const char* name) { return engine.graphics().Find(name)->isDimmed; };
    EXPECT_FALSE(dimmed("Diruvo"));
    EXPECT_TRUE(dimmed("Zaz"));
    Next();
    // Narration has no speaker, so both characters are lit.
    EXPECT_FALSE(dimmed("Diruvo"));
    EXPECT_FALSE(dimmed("Zaz"));
    // Set between two pages, so it is "My turn." that uses it up; with Zaz speaking, Diruvo would
    // otherwise be dimmed.
    ASSERT_TRUE(engine.TrySetParameter("light_diruvo", Value(true)).ok());
    Next();
    EXPECT_FALSE(dimmed("Diruvo"));  // forced lit once…
    EXPECT_FALSE(dimmed("Zaz"));
    EXPECT_FALSE(engine.GetParameter("light_diruvo")->value.asBool());
    Next();
    EXPECT_TRUE(dimmed("Diruvo"));  // …and dimmed again at the next decision
}

// Subscribed before the boot, yet the count is 1 after the start: booting emits nothing, and a
// start emits once. After Cancel a second start leaves the count alone.
TEST_F(HooksTest, ResetEventAndLoadingFlags) {
    int resets = 0;
    auto subscription = engine.onResetMessageWindow().Subscribe([&] { ++resets; });
    Boot(Label("Start") + Say("", "Hi."));
    Start();
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(engine.ui().isOpen());
    subscription.Cancel();
    Start();
    EXPECT_EQ(resets, 1);
}

class ReadingModesTest : public EngineFixture {
protected:
    // The jump goes past "Old", a label with no rows of its own, so the pages run "Seen one.",
    // "Seen two.", "Brand new.", "Also new."
    void SetUp() override {
        Boot(Label("Start") + Say("", "Seen one.") + Say("", "Seen two.") + Row({"Jump", "New"}) +
             Label("Old") + Label("New") + Say("", "Brand new.") + Say("", "Also new."));
    }
};

// The first play shows "Brand new." but is started over before a tap leaves that page, and skip
// still stops there: being shown is not enough to count as read.
TEST_F(ReadingModesTest, SkipRunsOverReadTextAndStopsAtUnreadText) {
    Start();
    Next();  // reads "Seen one." and "Seen two." …
    Next();
    EXPECT_EQ(Text(), "Brand new.");
    // …and the next play fast-forwards over them.
    Start();
    engine.SetSkip(true);
    // Long enough to skip two pages, but too short for the third to finish: its 10 characters at
    // 40 per second need 0.25 s.
    Run(0.2);
    EXPECT_EQ(Text(), "Brand new.");
    EXPECT_FALSE(engine.isSkip());               // fast forward turned itself off…
    EXPECT_FALSE(engine.page().isTypingDone());  // …and the new text types as usual
    // Pages passed by fast forward are listed too: two skipped and the one now showing. The first
    // play's pages are gone, since each start clears the list.
    ASSERT_EQ(engine.backlog().entries().size(), 3u);
}

TEST_F(ReadingModesTest, SkipOverEverythingWhenNotReadOnly) {
    engine.mutableConfig().isSkipReadOnly = false;
    engine.SetSkip(true);
    Start();
    // Typing the 37 characters of the four pages would alone take 0.925 s, so only skipping gets
    // to the end in this time. Running out of rows ends the play without an EndScenario row.
    Run(0.5);
    EXPECT_TRUE(engine.isEndScenario());
}

TEST_F(ReadingModesTest, ATapStopsSkip) {
    engine.mutableConfig().isSkipReadOnly = false;
    engine.SetSkip(true);
    Start();
    // The tap is used up by turning fast forward off. It does not also turn the page, so the play
    // is still going a second later.
    engine.OnInput();
    Run(1);
    EXPECT_FALSE(engine.isSkip());
    EXPECT_FALSE(engine.isEndScenario());
}

TEST_F(ReadingModesTest, AutoAdvancesAfterTypingAndAPause) {
    engine.SetAuto(true);
    engine.mutableConfig().autoWaitSeconds = 1.0f;
    engine.mutableConfig().autoWaitPerCharacterSeconds = 0.0f;
    Start();
    // The page is due to turn after 0.225 + 1.0 = 1.225 s. This stops at 1.15 s, and the next run
    // passes the mark at 1.35 s.
    Run(0.25 + 0.9);  // "Seen one." types in 0.225 s at 40 per second
    EXPECT_EQ(Text(), "Seen one.");
    Run(0.2);
    EXPECT_EQ(Text(), "Seen two.");
    // A voice still speaking holds auto advance.
    sound.SetPlaying(SoundSink::Channel::Voice, true);
    Run(3);
    EXPECT_EQ(Text(), "Seen two.");
    sound.SetPlaying(SoundSink::Channel::Voice, false);
    // Covers a full pause of 1.0 s even when it is counted from the end of the voice.
    Run(1.1);
    EXPECT_EQ(Text(), "Brand new.");
}

TEST_F(ReadingModesTest, BacklogListsPagesWithNamesAndVoices) {
    Boot(Label("Start") + Say("Diruvo", "Morning.", "", "voice/d001.ogg") + Say("", "Birds sang.") +
         Say("Zaz", "Hey."));
    engine.backlog().SetLimit(2);
    Start();
    Next();
    Next();
    const auto& entries = engine.backlog().entries();
    ASSERT_EQ(entries.size(), 2u);  // the oldest went past the limit
    EXPECT_EQ(entries[0].text, "Birds sang.");
    EXPECT_EQ(entries[1].nameText, "Zaz");
    Boot(Label("Start") + Say("Diruvo", "Morning.", "", "voice/d001.ogg") + Say("", "Next."));
    Start();
    Next();
    EXPECT_EQ(engine.backlog().entries()[0].voice, "voice/d001.ogg");
    EXPECT_EQ(engine.backlog().entries()[0].nameText, "Diruvo");
    // Drops the calls made during the play, so that the comparison below sees only the replay.
    sound.ClearCalls();
    EXPECT_TRUE(engine.PlayBacklogVoice(0));
    // Entry 1 has no voice and entry 7 does not exist; both return before the sink is called, so a
    // single Play is recorded.
    EXPECT_FALSE(engine.PlayBacklogVoice(1));
    EXPECT_FALSE(engine.PlayBacklogVoice(7));
    EXPECT_EQ(sound.calls(), std::vector<std::string>{"Play Voice voice/d001.ogg fade=0"});
}

}  // namespace
}  // namespace novel
