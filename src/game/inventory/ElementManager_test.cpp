/*
 * Tests ElementManager twice over: its range checks and answer handlers on a copy filled by hand,
 * then its requests against a local server. The first fixture calls an answer handler directly, so
 * expectations follow from its starting entries. The second registers a player first, and its test
 * runs each routine until a callback sets a flag. That test is one sequence whose later totals
 * build on earlier ones, so its steps can't be reordered.
 */
#include "game/inventory/ElementManager.h"

#include <gtest/gtest.h>

#include "game/define/GameErrorCode.h"
#include "game/net/api/UserRegistAPI.h"
#include "game/save/UserDataManager.h"
#include "game/testing/LocalServer.h"
#include "game/testing/NetTestWorld.h"

namespace game {
namespace {

using testing::LocalServer;
using testing::NetTestWorld;

constexpr int Favorability = UserDataManager::ElementKeyStoryDataFavorability;
constexpr int IntervalTime = UserDataManager::ElementKeyTimeDataIntervalTime;
constexpr int CarryOver = UserDataManager::ElementKeyTimeDataCarryOverTime;
constexpr int Ticket = 2011;

// The range rules on a copy fed directly, without a server.
class ElementRangeTest : public ::testing::Test {
protected:
    ElementRangeTest() : folder(testing::TestFolder("elements")), world(folder) {
        // Five entries give four elements: the second Ticket, with 9, is there to be dropped.
        world.elements().onElementGetListSuccess(
            {{Favorability, 100}, {Ticket, 0}, {CarryOver, 1}, {IntervalTime, 0}, {Ticket, 9}});
    }
    ~ElementRangeTest() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    NetTestWorld world;
};

struct RangeCase {
    int id;
    int amount;
    bool allowed;
};

TEST_F(ElementRangeTest, ChecksEveryKindOfCounter) {
    // Each amount is added to the fixture's total. Favorability stands at 100, so 1 more is
    // refused, -100 lands on 0 and passes, and -101 would reach -1. CarryOver may fall from 1 to 0
    // but not grow by 5000, while IntervalTime may. Id 777 isn't in the copy and acts like a total
    // of 0: 3 passes, -3 doesn't.
    for (const RangeCase& c :
         {RangeCase{Favorability, 1, false}, RangeCase{Favorability, -100, true},
          RangeCase{Favorability, -101, false}, RangeCase{Ticket, -1, false},
          RangeCase{Ticket, 1, true}, RangeCase{CarryOver, 5000, false},
          RangeCase{CarryOver, -1, true}, RangeCase{IntervalTime, 5000, true},
          RangeCase{IntervalTime, -1, false}, RangeCase{777, 3, true}, RangeCase{777, -3, false}}) {
        EXPECT_EQ(world.elements().Check_Local(c.id, c.amount), c.allowed)
            << c.id << " + " << c.amount;
    }
    EXPECT_FALSE(world.elements().Check_Local(std::string("NoSuchKey"), 3));
    // A key the table knows but the copy lacks fails too.
    EXPECT_FALSE(world.elements().Check_Local(std::string("ItemFavorabilityBeast"), 0));
}

TEST_F(ElementRangeTest, AFullFetchKeepsTheFirstOfARepeatedId) {
    EXPECT_EQ(world.elements().GetElementCount(Ticket), 0);
    EXPECT_TRUE(world.log.Contains("Regist data. ElementId：2011", base::Log::Level::Error));
    EXPECT_EQ(world.elements().GetElementList().size(), 4u);
    EXPECT_EQ(world.elements().GetElementList()[0].Key, "StoryDataFavorability");

    // A list answer replaces the copy instead of merging into it, so an empty list leaves no
    // entries and counts read 0.
    world.elements().onElementGetListSuccess({});
    EXPECT_TRUE(world.elements().GetElementList().empty());
    EXPECT_EQ(world.elements().GetElementCount(Favorability), 0);

    // A single answer for an id the copy lacks adds an entry, with an empty Key and type None when
    // the table has no row for it.
    world.elements().onElementSingleSuccess({4242, 7});
    ASSERT_EQ(world.elements().GetElementList().size(), 1u);
    EXPECT_EQ(world.elements().GetElementList()[0].Key, "");
    EXPECT_EQ(world.elements().GetElementList()[0].Type, ElementManager::EElementType::None);
    EXPECT_EQ(world.elements().GetElementCount(4242), 7);
}

TEST_F(ElementRangeTest, ListChecksStopAtTheFirstFailureAndNameIt) {
    EXPECT_FALSE(world.elements().Check_Local(
        std::vector<wire::DbElement>{{IntervalTime, 10}, {Favorability, 1}, {Ticket, -5}}));
    EXPECT_TRUE(world.log.Contains("Data error. ElementId：1054629592", base::Log::Level::Error));
    // Ticket at 0 minus 5 would fail too, so the absent line shows that the walk ended at
    // Favorability.
    EXPECT_FALSE(world.log.Contains("Data error. ElementId：2011"));
}

// The same operations against the server's answers.
class ElementServerTest : public ::testing::Test {
protected:
    ElementServerTest()
        : folder(testing::TestFolder("elements-server")), server(folder / "server"), world(folder) {
        world.Connect(server.origin(), server.caFile());
        bool registered = false;
        world.api().userRegist()->onPostSuccess = [&](const auto&) { registered = true; };
        world.Run(world.api().userRegist()->Request(), [&] { return registered; });
    }
    ~ElementServerTest() override { std::filesystem::remove_all(folder); }
    // Declaration order counts: server and world are both built from folder.
    std::filesystem::path folder;
    LocalServer server;
    NetTestWorld world;
};

TEST_F(ElementServerTest, FetchesAddsAndFollowsTheServersTotals) {
    ElementManager& elements = world.elements();
    bool fetched = false;
    ASSERT_TRUE(
        world.Run(elements.RequestApi_ElementGetList([&](const auto&) { fetched = true; }, {}),
                  [&] { return fetched; }));

    bool added = false;
    ASSERT_TRUE(
        world.Run(elements.AddElement(Favorability, 10, [&](const auto&) { added = true; }, {}),
                  [&] { return added; }));
    // Later steps compare with this total, so they don't depend on what the player started with.
    const int favorability = elements.GetElementCount(Favorability);

    bool listAdded = false;
    ASSERT_TRUE(
        world.Run(elements.AddElementList(
                      std::vector<ElementManager::RequestAddElementData>{
                          {"TimeDataIntervalTime", 36000000}, {"StoryDataFavorability", -5}},
                      [&](const auto&) { listAdded = true; }, {}),
                  [&] { return listAdded; }));
    // The total equals the amount sent, so the new player's IntervalTime is expected to start at
    // 0.
    EXPECT_EQ(elements.GetElementCount(IntervalTime), 36000000);
    EXPECT_EQ(elements.GetElementCount(Favorability), favorability - 5);

    // The server refuses what the client would have refused, and the copy stays.
    int refusal = 0;
    // A refusal carries a non-zero result, so 0 can stand for no answer yet.
    ASSERT_TRUE(
        world.Run(elements.AddElement(Favorability, 1000, {},
                                      [&](int result, const std::string&) { refusal = result; }),
                  [&] { return refusal != 0; }));
    EXPECT_EQ(refusal, static_cast<int>(ErrorCode::Code::ElementInvalidUpdate));
    EXPECT_FALSE(elements.Check_Local(Favorability, 1000));
    EXPECT_EQ(elements.GetElementCount(Favorability), favorability - 5);

    // verdict starts as true so that a false must come from the callback.
    bool checked = false, verdict = true;
    ASSERT_TRUE(world.Run(elements.Check_Sarver(Favorability, -1000,
                                                [&](bool ok) {
                                                    checked = true;
                                                    verdict = ok;
                                                }),
                          [&] { return checked; }));
    EXPECT_FALSE(verdict);
}

}  // namespace
}  // namespace game
