#include "game/net/CoreData.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The server's records are read leniently, but a number that does not fit the field is treated
// like a member of the wrong type instead of being cut to some other value.
TEST(CoreDataTest, NumbersThatDoNotFitKeepTheirDefault) {
    const auto first = CoreEntity1::FromJson(
        *base::ParseJson(R"({"user_name":"u","ticket":4294967297,"nickname":7})"));
    EXPECT_EQ(first.user_name, "u");
    EXPECT_EQ(first.ticket, 0);
    EXPECT_EQ(first.nickname, "");

    const auto second = CoreEntity2::FromJson(
        *base::ParseJson(R"({"favorability_beast":-2147483649,"favorability_human":40,)"
                         R"("still_list":[1,4294967296,"x",3],"end_list":[2],)"
                         R"("item_list":[{"id":"a","count":2},{"id":"b","count":9999999999}],)"
                         R"("progress":{"scenario_id":5,"bytes":[1,300,-4]}})"));
    EXPECT_EQ(second.favorability_beast, 0);
    EXPECT_EQ(second.favorability_human, 40);
    EXPECT_EQ(second.still_list, (std::vector<int>{1, 3}));
    EXPECT_EQ(second.end_list, (std::vector<int>{2}));
    ASSERT_EQ(second.item_list.size(), 2u);
    EXPECT_EQ(second.item_list[0].count, 2);
    EXPECT_EQ(second.item_list[1].count, 0);
    EXPECT_EQ(second.progress.scenario_id, 5);
    EXPECT_EQ(second.progress.bytes, (std::vector<std::uint8_t>{1, 255, 0}));
}

TEST(CoreDataTest, RoundTripsThroughItsJson) {
    CoreEntity2 record;
    record.item_list = {{"a", 2}};
    record.favorability_beast = 60;
    record.progress = {3, {1, 2}};
    record.still_list = {4};
    const auto again = CoreEntity2::FromJson(record.ToJson());
    EXPECT_EQ(base::DumpJson(again.ToJson()), base::DumpJson(record.ToJson()));
}

}  // namespace
}  // namespace game
