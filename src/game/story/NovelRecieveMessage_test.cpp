// The scenario's messages to the game: flick choices, and the ticket check and use against the
// real server on loopback, with the scenario held until the server has answered.

#include "game/story/NovelRecieveMessage.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/net/Database.h"
#include "game/net/api/UserRegistAPI.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/testing/LocalServer.h"
#include "game/testing/NetTestWorld.h"
#include "game/testing/TimerTesting.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogOk.h"
#include "novel/testing/NovelTestSupport.h"

namespace game {
namespace {

using novel::testing_support::Label;
using novel::testing_support::MakeScript;
using novel::testing_support::Row;
using novel::testing_support::Say;

// Tab-separated name, type and starting value; each Boot with this table starts the count at 0.
constexpr const char* Parameters = "num_ticket\tint\t0\n";

// Joins a scenario engine to a receiver that lives in the game's System scene. Frames of the game
// and of the engine are driven separately, so a test has to advance both for a request to finish
// and the scenario to notice it.
class NovelRecieveMessageTest : public ::testing::Test {
protected:
    explicit NovelRecieveMessageTest(bool network = true)
        : world(folder.path() / "client", {.network = network, .notice = false}) {
        engine::Scene* scene = world.player.sceneManager().GetSceneByName("System");
        receiver = &scene->CreateRoot("Story").AddComponent<NovelRecieveMessage>();
        receiver->engine = &engine;
        engine.SetMessageReceiver(receiver);
    }

    // Starts the server first, because its origin and certificate file configure the client.
    // Registering then gives the client a user that the server knows, which the core requests
    // need.
    void Connect() {
        server = std::make_unique<testing::LocalServer>(folder.path() / "server");
        world.api().Configure(server->origin(), server->caFile());
        bool registered = false;
        world.api().userRegist()->onPostSuccess = [&](const auto&) { registered = true; };
        ASSERT_TRUE(world.Run(world.api().userRegist()->Request(), [&] { return registered; }));
    }

    // Wraps the rows between the Start label and an "After." page, so reading "After." proves that
    // the rows let the scenario through. The single update of zero seconds runs up to the first
    // page or hold.
    void Play(const std::string& rows, const std::string& parameters = Parameters) {
        engine.Boot(MakeScript(Label("Start") + rows + Say("", "After.") + Row({"EndScenario"}),
                               parameters));
        engine.StartGame();
        engine.Update(0);
    }
    // Frames of the game and the engine until the page reads `text`.
    bool ReadUntil(const std::string& text) {
        // The world runs the game's frames, while the predicate itself moves the engine on by a
        // sixtieth of a second each time it is asked.
        return world.RunUntil([&] {
            engine.Update(1.0 / 60.0);
            return engine.page().text() == text;
        });
    }
    long Tickets() { return static_cast<long>(engine.GetParameter("num_ticket")->value.asInt()); }
    CoreEntity1& local() { return world.database().coreData().entitiy1; }

    // Declared first and so destroyed last, since both the server and the client keep their files
    // under it.
    testing::TimerFolder folder{"story-message"};
    // Before the world, so the game's connections close before the server stops.
    std::unique_ptr<testing::LocalServer> server;
    testing::TimerWorld world;
    novel::Engine engine;
    NovelRecieveMessage* receiver = nullptr;
};

TEST_F(NovelRecieveMessageTest, TicketsGoToTheServerAndComeBackFromIt) {
    Connect();
    // A witness for the fields a ticket post does not touch; it is checked after the round trip.
    local().nickname = "kept";
    Play(Row({"Param", "num_ticket = 4"}) + Row({"SendMessage", "TicketUse"}) + Say("", "Used."));
    // The row holds the scenario while the post is out.
    EXPECT_TRUE(receiver->isConnecting);
    EXPECT_EQ(engine.page().text(), "");
    EXPECT_EQ(local().ticket, 0) << "kept locally only once the server has it";
    ASSERT_TRUE(ReadUntil("Used."));
    EXPECT_EQ(local().ticket, 4);

    // Forget the local count: the check reads the server's record back into the scenario.
    local() = CoreEntity1{};
    // Booting again resets num_ticket to 0 and the local record was just cleared, so a 4 on the
    // page can only have come from the server.
    engine.Boot(MakeScript(
        Label("Start") + Row({"SendMessage", "TicketCheck"}) + Say("", "{num_ticket} left."),
        Parameters));
    engine.StartGame();
    engine.Update(0);
    EXPECT_TRUE(receiver->isConnecting);
    ASSERT_TRUE(ReadUntil("4 left."));
    EXPECT_EQ(local().ticket, 4);
    EXPECT_EQ(local().nickname, "kept") << "the posted record carried the rest of coredatas1";
}

TEST_F(NovelRecieveMessageTest, ABadTicketCountChangesNothingAndFlicksNeedNoCount) {
    Connect();
    local().ticket = 2;
    // No num_ticket at all: the flick messages still go on at once.
    Play(Row({"SendMessage", "FlickCheckStart"}) + Say("", "Flicking.") +
             Row({"SendMessage", "FlickCheckEnd"}) + Row({"SendMessage", "Hello"}) +
             Say("", "Done."),
         "other\tint\t0\n");
    EXPECT_TRUE(receiver->isCheck);
    // The page is finished before the input, so one update is enough to run the following rows as
    // far as "Done.".
    engine.page().FinishTyping();
    engine.OnInput();
    engine.Update(1.0 / 60.0);
    EXPECT_FALSE(receiver->isCheck);
    EXPECT_EQ(engine.page().text(), "Done.");
    EXPECT_TRUE(world.log.Contains("Unknown Message:Hello"));

    // The text "lots" does not parse, so TicketUse lowers the flag within the same call and Play's
    // one update already reaches "After.".
    Play(Row({"SendMessage", "TicketUse"}), "num_ticket\tstring\tlots\n");
    EXPECT_FALSE(receiver->isConnecting);
    EXPECT_EQ(engine.page().text(), "After.");
    EXPECT_EQ(local().ticket, 2);
    EXPECT_TRUE(world.log.Contains("TicketUse: 'num_ticket' is missing or not a number"));
    // No core request shows in the log, so the bad count was stopped before the network.
    EXPECT_FALSE(world.log.Contains("/core"));
}

// The Title branch returns without lowering isConnecting, so OnWait keeps holding and the page
// stays empty even with the dialog up.
TEST_F(NovelRecieveMessageTest, ARefusalOfKindTitleShowsTheErrorDialogAndEndsNothing) {
    Connect();
    // A player the server does not know: every core request is refused.
    world.database().updateUser({"no-such-user", "000000000", "wrong-key"});
    Play(Row({"SendMessage", "TicketCheck"}));
    ASSERT_TRUE(world.RunUntil([&] {
        engine.Update(1.0 / 60.0);
        return Dialog::instance()->GetDialogData(Dialog::Type::Ok)->isOpen();
    }));
    EXPECT_TRUE(receiver->isConnecting) << "the scenario stays held until the scene goes";
    EXPECT_FALSE(engine.isEndScenario());
    EXPECT_EQ(engine.page().text(), "");
}

// Builds the world without its network, which leads the receiver down the path that uses only the
// local record.
class NovelRecieveMessageOfflineTest : public NovelRecieveMessageTest {
protected:
    NovelRecieveMessageOfflineTest() : NovelRecieveMessageTest(false) {}
};

TEST_F(NovelRecieveMessageOfflineTest, WithoutTheServerTheLocalCountAnswersAtOnce) {
    // This test adds the Database itself, since the local count is read from it.
    world.player.sceneManager()
        .GetSceneByName("System")
        ->CreateRoot("Database")
        .AddComponent<Database>();
    world.RunUntil([] { return true; });
    Database::instance()->coreData().entitiy1.ticket = 3;
    Play(Row({"SendMessage", "TicketCheck"}) + Say("", "{num_ticket} left."));
    // The flag was raised and lowered inside one command, so no further frames are needed before
    // the page shows.
    EXPECT_FALSE(receiver->isConnecting);
    EXPECT_EQ(engine.page().text(), "3 left.");
}

struct FlickCase {
    const char* name;
    engine::Vector2 moved;
    double heldSeconds;
    const char* picked;  // "" = nothing
};

// Runs offline because OnRelease works on the engine alone and sends no request.
class FlickTest : public NovelRecieveMessageOfflineTest,
                  public ::testing::WithParamInterface<FlickCase> {};

TEST_P(FlickTest, AQuickMostlySidewaysFlickPicksThatSidesPicture) {
    const FlickCase& flick = GetParam();
    // Each picture leads to a label whose page text is the label's own name, so the page can be
    // compared directly with the expected pick. The sprite names carry the direction words that
    // OnRelease searches for.
    Play(Row({"SendMessage", "FlickCheckStart"}) +
         Row({"SpriteSelection", "Left", "ui/arrow_左フリック.png", "0.2", "0.5"}) +
         Row({"SpriteSelection", "Right", "ui/arrow_右フリック.png", "0.8", "0.5"}) +
         Row({"SelectionEnd"}) + Label("Left") + Say("", "Left") + Row({"EndScenario"}) +
         Label("Right") + Say("", "Right") + Row({"EndScenario"}));
    ASSERT_TRUE(engine.selections().isWaiting());
    // The starting point is arbitrary, as only the difference between the two points counts.
    receiver->OnRelease({500, 500}, {500 + flick.moved.x, 500 + flick.moved.y}, flick.heldSeconds);
    engine.Update(1.0 / 60.0);
    EXPECT_EQ(engine.page().text(), flick.picked);
    // An empty expected pick means the selection must still be waiting, so one field drives both
    // checks.
    EXPECT_EQ(engine.selections().isWaiting(), std::string(flick.picked).empty());
}

// The cases sit around the limits. (-2, 1) held for 0.19 seconds still counts, since 1 < 2 and
// 0.19 < 0.2, so there is no least distance. (80, -80) fails because the two distances are equal,
// (200, 0) because 0.25 seconds is too long, and (0, 0) because 0 < 0 is false.
INSTANTIATE_TEST_SUITE_P(Flicks, FlickTest,
                         ::testing::Values(FlickCase{"Right", {120, 30}, 0.1, "Right"},
                                           FlickCase{"LeftBarelyMoved", {-2, 1}, 0.19, "Left"},
                                           FlickCase{"Diagonal", {80, -80}, 0.1, ""},
                                           FlickCase{"Vertical", {5, 200}, 0.1, ""},
                                           FlickCase{"HeldTooLong", {200, 0}, 0.25, ""},
                                           FlickCase{"NotMoved", {0, 0}, 0.05, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game

namespace game {
namespace {

// A refusal of another kind than Title (here: not enough coins, kind Pass) from a loopback peer:
// its message shows with a close button, the wait is released and nothing changes.
class TicketRefusalTest : public testing::PeerTest {
protected:
    TicketRefusalTest() {
        engine::Scene* scene = world.player.sceneManager().GetSceneByName("System");
        receiver = &scene->CreateRoot("Story").AddComponent<NovelRecieveMessage>();
        receiver->engine = &engine;
        engine.SetMessageReceiver(receiver);
        // Nothing registers in this fixture, so a user is stored by hand.
        world.database().updateUser({"user-1", "123456789", "key"});
    }

    novel::Engine engine;
    NovelRecieveMessage* receiver = nullptr;
};

TEST_F(TicketRefusalTest, ClosingTheMessageLetsTheScenarioGoOnWithNothingChanged) {
    // The non-zero result makes the post a refusal, and its message is what the dialog is given.
    Answer(R"({"result":10300001,"message":"Not enough.","server_at":""})");
    // Differs from the 2 that the scenario sends, so a local write after the refusal would show
    // up.
    world.database().coreData().entitiy1.ticket = 5;
    engine.Boot(MakeScript(Label("Start") + Row({"Param", "num_ticket = 2"}) +
                               Row({"SendMessage", "TicketUse"}) + Say("", "After.") +
                               Row({"EndScenario"}),
                           Parameters));
    engine.StartGame();
    engine.Update(0);
    DialogOk& dialog = world.okDialog();
    ASSERT_TRUE(world.RunUntil([&] {
        engine.Update(1.0 / 60.0);
        return dialog.isOpen();
    }));
    // The predicate is never true, so this just lets frames pass for 0.1 seconds; the button gets
    // its word only a frame after the dialog opens.
    world.RunUntil([] { return false; }, 0.1);
    auto* label = dialog.m_okButton->gameObject().GetComponentInChildren<engine::ui::Text>();
    EXPECT_EQ(label->text(), "閉じる");
    EXPECT_TRUE(receiver->isConnecting);
    EXPECT_EQ(engine.page().text(), "");

    // Stands in for the player's press. Closing runs the action set in OnTicketFailed, which
    // restores the label and lowers the flag, and the engine's next updates carry on to "After.".
    dialog.m_okButton->onClick.Invoke();
    ASSERT_TRUE(world.RunUntil([&] {
        engine.Update(1.0 / 60.0);
        return engine.page().text() == "After.";
    }));
    EXPECT_FALSE(receiver->isConnecting);
    EXPECT_EQ(world.database().coreData().entitiy1.ticket, 5);
    EXPECT_NE(label->text(), "閉じる") << "the shared dialog gets its own label back";
    // The scenario has stopped at the "After." page, ahead of its EndScenario row, so the refusal
    // itself did not end it.
    EXPECT_FALSE(engine.isEndScenario());
}

}  // namespace
}  // namespace game
