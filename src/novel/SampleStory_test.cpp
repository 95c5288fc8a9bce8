// Walks the shipped sample story headless, chapter half by chapter half, the way the game
// plays it: every play starts from the label the previous one named, the favourability carries
// over through "human_point", and after the last half the ending is decided by favourability.
// The game's commands are stood in for by recorders, so the test sees what the story asks of
// the game: progress, next labels, unlocks and the ending.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "base/Log.h"
#include "novel/EndScenarioCommand.h"
#include "novel/Engine.h"
#include "novel/HeadlessDriver.h"
#include "novel/MessageReceiver.h"
#include "novel/ScenarioChecker.h"
#include "novel/ScriptBuilder.h"
#include "novel/SendMessageCommand.h"

namespace novel {
namespace {

const std::filesystem::path ContentFolder = std::filesystem::path(TOBIRUNE_SOURCE_DIR) / "content";

// What one play asked of the game.
struct PlayRecord {
    std::vector<std::string> commands;  // the game's commands in order
    std::optional<int> progress;
    std::optional<std::string> nextLabel;
    std::vector<std::string> stills, stamps;
    std::string ending;
    std::vector<std::string> messages;
    int pick = 0;          // the character the player picks in the route choice
    bool isSided = false;  // some choice of the play leaned to a side
};

// Records a game command's argument and does nothing else; "EndScenario" still ends the play.
class GameCommand : public EndScenarioCommand {
public:
    GameCommand(const ScriptRow& row, PlayRecord& record)
        : EndScenarioCommand(row), m_record(record) {}
    void Execute(Engine& engine) override {
        const std::string& id = row().command;
        const std::string& argument = row().arg(1);
        m_record.commands.push_back(id);
        if (id == "SetProgress") m_record.progress = argument.empty() ? 0 : std::stoi(argument);
        if (id == "SetNextLabel") m_record.nextLabel = argument;
        if (id == "UnlockStill") m_record.stills.push_back(argument);
        if (id == "UnlockStamp") m_record.stamps.push_back(argument);
        if (id == "UnlockEnding") m_record.ending = argument;
        // The game's selection view opens here and sets the pick while the custom wait holds.
        if (id == "StartCharacterSelect" && m_record.pick != 0) {
            EXPECT_TRUE(engine.TrySetParameter("select_character", Value(m_record.pick)).ok());
        }
        if (id == "EndScenario") EndScenarioCommand::Execute(engine);
    }

private:
    PlayRecord& m_record;
};

class Receiver : public MessageReceiver {
public:
    explicit Receiver(PlayRecord& record) : m_record(record) {}
    void OnDoCommand(SendMessageCommand& command) override {
        m_record.messages.push_back(command.name());
    }
    void OnWait(SendMessageCommand& command) override { command.isWait = false; }

private:
    PlayRecord& m_record;
};

// The game's label for a progress value: 001, 001_b … 017_b, then the endings 018 and 019.
std::string LabelFor(const std::string& character, int progress) {
    char number[8];
    std::snprintf(number, sizeof number, "%03d",
                  progress >= 35 ? progress / 2 + 1 : (progress + 1) / 2);
    return character + number + (progress < 35 && progress % 2 == 0 ? "_b" : "");
}

// The labels a table names, read from content/tables.
std::set<std::string> TableColumn(const std::string& file, const std::string& column) {
    std::ifstream in(ContentFolder / "tables" / file);
    std::set<std::string> values;
    for (const auto& row : nlohmann::json::parse(in))
        values.insert(row.at(column).get<std::string>());
    return values;
}

class StoryWalk {
public:
    StoryWalk() {
        auto sheets = ScenarioChecker::ReadFolders({ContentFolder / "scenario" / "story"});
        EXPECT_TRUE(sheets.ok()) << sheets.error().message;
        ScriptBuilder builder;
        if (sheets.ok()) {
            for (const auto& sheet : *sheets) builder.AddSheet(sheet.name, sheet.text);
        }
        auto script = builder.Build();
        EXPECT_TRUE(script.ok()) << script.error().message;
        if (script.ok()) m_engine.Boot(*script);
        m_engine.SetMessageReceiver(&m_receiver);
        m_engine.AddCustomCommandCreator(
            [this](const std::string& id, const ScriptRow& row) -> std::unique_ptr<Command> {
                static const std::set<std::string> GameCommands = {
                    "SetNextLabel", "SetProgress",          "UnlockStill",        "UnlockStamp",
                    "UnlockEnding", "StartCharacterSelect", "EndCharacterSelect", "EndScenario"};
                if (!GameCommands.contains(id)) return nullptr;
                return std::make_unique<GameCommand>(row, m_record);
            });
        m_engine.SetGameStartCallback([this](Engine& engine) {
            // What the game pushes in at every start.
            EXPECT_TRUE(engine.TrySetParameter("heroine_name", Value("ミオ")).ok());
            EXPECT_TRUE(engine.TrySetParameter("human_point", Value(favorability)).ok());
            EXPECT_TRUE(engine.TrySetParameter("beast_point", Value(100 - favorability)).ok());
            EXPECT_TRUE(engine.TrySetParameter("select_character", Value(m_character)).ok());
        });
    }

    // Plays from `label` to the end, picking for each choice the one whose label ends with
    // `side` ('h' for the Human side, 'b' for the Beast side) when there is one.
    // `pickCharacter` is the route choice's pick, for a play that offers it.
    PlayRecord Play(const std::string& label, char side, int pickCharacter = 0) {
        m_record = PlayRecord{};
        m_record.pick = pickCharacter;
        if (pickCharacter != 0) m_character = pickCharacter;
        m_engine.StartGame(label);
        HeadlessDriver driver(m_engine);
        driver.SetFrameSeconds(0.1);
        driver.SetChoicePolicy([this, side](const std::vector<Selection>& selections) {
            for (size_t i = 0; i < selections.size(); ++i) {
                if (!selections[i].label.empty() && selections[i].label.back() == side) {
                    m_record.isSided = true;
                    return i;
                }
            }
            return size_t{0};
        });
        EXPECT_TRUE(driver.RunToEnd(3600)) << "the play from " << label << " did not end";
        for (const auto& page : driver.pages()) {
            isHeroineNamed |= page.text.find("ミオ") != std::string::npos;
        }
        if (auto point = m_engine.GetParameter("human_point")) {
            favorability = std::clamp<int>(static_cast<int>(point->value.asInt()), 0, 100);
        }
        return m_record;
    }

    int favorability = 50;
    bool isHeroineNamed = false;  // some page put in the heroine's name

private:
    Engine m_engine;
    PlayRecord m_record;
    Receiver m_receiver{m_record};
    int m_character = 0;
};

struct Route {
    const char* character;
    int id;
    char side;
    const char* ending;  // the ending label decided for that side
    const char* endingId;
    const char* endingStill;
};

class SampleStoryTest : public testing::TestWithParam<Route> {};

TEST_P(SampleStoryTest, WalksTheRouteToItsEndingAndAfterStory) {
    const Route& route = GetParam();
    const std::string character = route.character;
    const auto stillLabels = TableColumn("StillData.json", "label");
    const auto stampLabels = TableColumn("StampData.json", "label");
    const auto endingLabels = TableColumn("EndingData.json", "endingId");

    base::CapturingLogSink log;
    StoryWalk walk;
    std::set<std::string> stills, stamps;
    int halvesWithAChoice = 0;
    bool sawFlick = false;

    // The route choice at "Start" runs straight on into the first half.
    PlayRecord play = walk.Play("Start", route.side, route.id);
    EXPECT_NE(std::find(play.commands.begin(), play.commands.end(), "StartCharacterSelect"),
              play.commands.end());
    EXPECT_NE(std::find(play.commands.begin(), play.commands.end(), "EndCharacterSelect"),
              play.commands.end());
    int progress = 1;
    for (;;) {
        SCOPED_TRACE(LabelFor(character, progress));
        ASSERT_EQ(play.progress, progress + 1) << "each half moves the progress on by one";
        ASSERT_EQ(play.nextLabel, LabelFor(character, progress + 1));
        ASSERT_EQ(play.commands.back(), "EndScenario");
        EXPECT_TRUE(play.ending.empty());
        stills.insert(play.stills.begin(), play.stills.end());
        stamps.insert(play.stamps.begin(), play.stamps.end());
        if (std::find(play.messages.begin(), play.messages.end(), "FlickCheckStart") !=
            play.messages.end()) {
            sawFlick = true;
        }
        ++progress;
        if (progress == 35) break;
        play = walk.Play(*play.nextLabel, route.side);
        if (play.isSided) ++halvesWithAChoice;
    }

    // The end of the chapter decides the ending by favourability.
    const std::string endingLabel = LabelFor(character, walk.favorability >= 50 ? 36 : 35);
    EXPECT_EQ(endingLabel, character + route.ending);
    play = walk.Play(endingLabel, route.side);
    EXPECT_EQ(play.ending, route.endingId);
    EXPECT_EQ(play.progress, 37);
    EXPECT_FALSE(play.nextLabel.has_value());
    EXPECT_EQ(play.commands.back(), "EndScenario");
    stills.insert(play.stills.begin(), play.stills.end());

    // The after-story checks the ticket and touches neither progress, label nor ending.
    play = walk.Play(character + "020", route.side);
    EXPECT_EQ(play.messages.front(), "TicketCheck");
    EXPECT_EQ(play.commands, std::vector<std::string>{"EndScenario"});
    EXPECT_TRUE(walk.isHeroineNamed);

    const std::string stillBase = "Still_" + character + "_0";
    EXPECT_TRUE(stills.contains(stillBase + "1"));
    EXPECT_TRUE(stills.contains(stillBase + "2"));
    EXPECT_TRUE(stills.contains(route.endingStill));
    EXPECT_TRUE(stamps.contains("Stamp_" + character + "_Smile"));
    for (const auto& id : stills) EXPECT_TRUE(stillLabels.contains(id)) << id;
    for (const auto& id : stamps) EXPECT_TRUE(stampLabels.contains(id)) << id;
    EXPECT_TRUE(endingLabels.contains(route.endingId));
    EXPECT_TRUE(sawFlick) << "every route has a flick choice";
    EXPECT_GE(halvesWithAChoice, 24) << "most halves have a choice that moves human_point";
    EXPECT_FALSE(log.Contains("", base::Log::Level::Error)) << log.Joined();
    EXPECT_FALSE(log.Contains("", base::Log::Level::Warning)) << log.Joined();
}

INSTANTIATE_TEST_SUITE_P(
    Routes, SampleStoryTest,
    testing::Values(Route{"Diruvo", 1, 'h', "019", "Ending_Diruvo_Human", "Still_Diruvo_04"},
                    Route{"Diruvo", 1, 'b', "018", "Ending_Diruvo_Beast", "Still_Diruvo_03"},
                    Route{"Rudizu", 2, 'h', "019", "Ending_Rudizu_Human", "Still_Rudizu_04"},
                    Route{"Rudizu", 2, 'b', "018", "Ending_Rudizu_Beast", "Still_Rudizu_03"},
                    Route{"Zaz", 3, 'h', "019", "Ending_Zaz_Human", "Still_Zaz_04"},
                    Route{"Zaz", 3, 'b', "018", "Ending_Zaz_Beast", "Still_Zaz_03"}),
    [](const testing::TestParamInfo<Route>& info) {
        return std::string(info.param.character) + (info.param.side == 'h' ? "Human" : "Beast");
    });

}  // namespace
}  // namespace novel
