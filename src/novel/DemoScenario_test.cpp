// Plays the shipped demo scenario headless down each route, answering its messages like the
// game does, and checks that it ends cleanly with nothing logged as an error.

#include <gtest/gtest.h>

#include "base/Log.h"
#include "novel/Engine.h"
#include "novel/HeadlessDriver.h"
#include "novel/MessageReceiver.h"
#include "novel/RecordingSoundSink.h"
#include "novel/ScenarioChecker.h"
#include "novel/ScriptBuilder.h"
#include "novel/SendMessageCommand.h"

namespace novel {
namespace {

const std::filesystem::path DemoFolder =
    std::filesystem::path(TOBIRUNE_SOURCE_DIR) / "content" / "scenario" / "demo";

// Plays the game's part in the message exchange and keeps the names of the messages in order of
// arrival, so the test can check afterwards that they were sent.
class DemoReceiver : public MessageReceiver {
public:
    explicit DemoReceiver(Engine& engine) : m_engine(engine) {}
    void OnDoCommand(SendMessageCommand& command) override {
        messages.push_back(command.name());
        // OnDoCommand returns nothing, so the answer goes back to the scenario through a
        // parameter: the player holds one ticket.
        if (command.name() == "TicketCheck") (void)m_engine.TrySetParameter("num_ticket", Value(1));
    }
    // Clearing the flag at the first question lets a waiting message go on at once, as no real
    // game work is under way.
    void OnWait(SendMessageCommand& command) override { command.isWait = false; }
    std::vector<std::string> messages;

private:
    Engine& m_engine;
};

// One way through the demo. The sprite name decides when a picture choice matches it; otherwise
// choice is the index to pick. lastWords is text found only if the route was really taken.
struct Route {
    size_t choice;
    const char* sprite;  // for Zaz's picture choice
    const char* lastWords;
};

class DemoScenarioTest : public testing::TestWithParam<Route> {};

TEST_P(DemoScenarioTest, PlaysToTheEnd) {
    auto sheets = ScenarioChecker::ReadFolders({DemoFolder});
    ASSERT_TRUE(sheets.ok()) << sheets.error().message;
    ScriptBuilder builder;
    for (const auto& sheet : *sheets) builder.AddSheet(sheet.name, sheet.text);
    auto script = builder.Build();
    ASSERT_TRUE(script.ok()) << script.error().message;

    // Created before the engine, so that messages logged while booting are captured too.
    base::CapturingLogSink log;
    Engine engine;
    RecordingSoundSink sound;
    DemoReceiver receiver(engine);
    engine.SetSoundSink(&sound);
    engine.SetMessageReceiver(&receiver);
    // The sink, receiver and this callback are all set before StartGame. The name given here must
    // later appear in the transcript.
    engine.SetGameStartCallback(
        [](Engine& e) { ASSERT_TRUE(e.TrySetParameter("heroine_name", Value("Mio")).ok()); });
    engine.Boot(*script);
    engine.StartGame("Start");

    HeadlessDriver driver(engine);
    // GetParam is static in TestWithParam, so the lambda can use it without capturing the test.
    driver.SetChoicePolicy([](const std::vector<Selection>& selections) {
        for (size_t i = 0; i < selections.size(); ++i) {
            if (selections[i].kind == Selection::Kind::Sprite &&
                selections[i].spriteName.find(GetParam().sprite) != std::string::npos) {
                return i;
            }
        }
        return GetParam().choice;
    });
    EXPECT_TRUE(driver.RunToEnd(600));
    EXPECT_FALSE(log.Contains("", base::Log::Level::Error)) << log.Joined();
    EXPECT_FALSE(log.Contains("", base::Log::Level::Warning)) << log.Joined();
    std::string transcript;
    for (const auto& page : driver.pages()) transcript += page.nameText + ": " + page.text + "\n";
    EXPECT_NE(transcript.find(GetParam().lastWords), std::string::npos) << transcript;
    // Mio appears both as speaker and inside the text, so this checks that the parameter reached
    // both places.
    EXPECT_NE(transcript.find("Mio: I was invited. My name is Mio.\nI have a letter, if you want "
                              "to see it."),
              std::string::npos)
        << transcript;
    EXPECT_NE(std::find(receiver.messages.begin(), receiver.messages.end(), "TicketCheck"),
              receiver.messages.end());
}

// The last two routes share index 2 and part only at the picture choice, by sprite name.
INSTANTIATE_TEST_SUITE_P(Routes, DemoScenarioTest,
                         testing::Values(Route{0, "", "forest path"}, Route{1, "", "bring tea"},
                                         Route{2, "右フリック", "whole valley"},
                                         Route{2, "左フリック", "this morning's bread"}));

}  // namespace
}  // namespace novel
