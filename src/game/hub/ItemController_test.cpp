/*
 * Checks the two static functions that work out what an item sends, with no controller, server or
 * clock involved. The server's numbers are passed in as plain arguments, and the whole element
 * list is compared, so the order of the elements counts too. A refused time item must give its
 * reason and an empty list; an accepted one must give an empty reason.
 */
#include "game/hub/ItemController.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/save/UserDataManager.h"

namespace game {
namespace {

using Row = ItemController::ItemRow;
using Elements = std::vector<wire::DbElement>;

constexpr int Interval = UserDataManager::ElementKeyTimeDataIntervalTime;
constexpr int CarryOver = UserDataManager::ElementKeyTimeDataCarryOverTime;
constexpr int Favorability = UserDataManager::ElementKeyStoryDataFavorability;

// The row's value is in seconds, so 3600 skips 3,600,000 ms. The carry-over count of 0 is a
// placeholder that the tested function overwrites with the surplus or removes.
Row HourGlass(bool withCarryOver = true) {
    Row row;
    row.id = 3;
    row.type = Row::ItemType::Time;
    row.value = 3600;
    row.numElementId = 2003;
    row.useElements = {{2003, -1}};
    if (withCarryOver) row.useElements.push_back({CarryOver, 0});
    return row;
}

// Interval and elapsed time are in milliseconds. The name becomes part of the test's name, so it
// may hold only letters, digits and underscores.
struct TimeCase {
    const char* name;
    bool rowHasCarryOver;
    int serverInterval;
    std::int64_t elapsed;
    Elements sent;
    const char* refusal;
};

class TimeItemTest : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeItemTest, SendsTheWaitLeftOnTheServersClockAndCarriesTheSurplus) {
    const TimeCase c = GetParam();
    const auto made = ItemController::CreateTimeItemElements(HourGlass(c.rowHasCarryOver),
                                                             c.serverInterval, c.elapsed);
    EXPECT_EQ(made.elements, c.sent);
    EXPECT_EQ(made.refusal, c.refusal);
}

// SkipWithinTheWait leaves 10,000,000 - 3,600,000 = 6,400,000 ms, so the interval changes by
// -3,600,000 and the carry-over element is dropped. ExactlyTheWaitLeft sits on the boundary: 0 ms
// left still counts as a surplus, of 0, and keeps the element. WaitAlreadyOver is a single
// millisecond too late.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeItemTest,
    testing::Values(
        // 60 s of the 90 s wait are left; the hour skips them and carries 3,540 s over.
        TimeCase{"SkipPastTheWait",
                 true,
                 90'000,
                 30'000,
                 {{2003, -1}, {CarryOver, 3'540'000}, {Interval, -90'000}},
                 ""},
        TimeCase{
            "SkipWithinTheWait", true, 10'000'000, 0, {{2003, -1}, {Interval, -3'600'000}}, ""},
        // A row without the carry-over element still keeps the surplus.
        TimeCase{"SurplusWithoutACarryOverRow",
                 false,
                 90'000,
                 30'000,
                 {{2003, -1}, {Interval, -90'000}, {CarryOver, 3'540'000}},
                 ""},
        TimeCase{"ExactlyTheWaitLeft",
                 true,
                 3'600'000,
                 0,
                 {{2003, -1}, {CarryOver, 0}, {Interval, -3'600'000}},
                 ""},
        TimeCase{"NoWaitOnTheServer",
                 true,
                 0,
                 0,
                 {},
                 "Non need use item. Detail : Server Interval Time is Empty( 0 )."},
        TimeCase{"ServerClockUnreadable", true, 90'000, -1, {}, "Failed get server elapsed time."},
        TimeCase{"WaitAlreadyOver",
                 true,
                 90'000,
                 90'001,
                 {},
                 "Non need use item. Detail : Enough time elapsed on server."}),
    [](const auto& info) { return std::string(info.param.name); });

struct FavorCase {
    const char* name;
    Row::ItemType type;
    int amount;
    int serverFavorability;
    int sent;
};

class FavorabilityItemTest : public testing::TestWithParam<FavorCase> {};

TEST_P(FavorabilityItemTest, SendsNoMoreThanTheRangeTakes) {
    const FavorCase c = GetParam();
    Row row;
    row.type = c.type;
    // The amount is taken from the element, not from this value, which stays 5 for the Beast cases
    // as well.
    row.value = 5;
    row.useElements = {{2002, -1}, {Favorability, c.amount}};
    const Elements sent = ItemController::CreateFavorabilityItemElements(row, c.serverFavorability);
    EXPECT_EQ(sent, (Elements{{2002, -1}, {Favorability, c.sent}}));
}

// Near the top 98 + 5 is cut to 100, which leaves 2 to send. Near the bottom 3 - 5 is cut to 0,
// which leaves -3.
INSTANTIATE_TEST_SUITE_P(
    Cases, FavorabilityItemTest,
    testing::Values(FavorCase{"HumanInTheMiddle", Row::ItemType::FavorabilityHuman, 5, 50, 5},
                    FavorCase{"HumanNearTheTop", Row::ItemType::FavorabilityHuman, 5, 98, 2},
                    FavorCase{"BeastNearTheBottom", Row::ItemType::FavorabilityBeast, -5, 3, -3},
                    FavorCase{"BeastInTheMiddle", Row::ItemType::FavorabilityBeast, -5, 50, -5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
