/*
 * Checks that the wire records survive a trip through JSON text and that malformed input is
 * refused. RoundTrip serves all the record types through their shared ToJson and FromJson shape,
 * while the parameterised cases feed bad elements to one parser.
 */
#include <gtest/gtest.h>

#include "wire/DbCoin.h"
#include "wire/DbCore.h"
#include "wire/DbElement.h"
#include "wire/DbProduct.h"
#include "wire/DbProductSet.h"
#include "wire/DbTransfer.h"
#include "wire/DbUser.h"
#include "wire/Envelope.h"

namespace wire {
namespace {

// Goes through dumped text, not just the Json value, so escaping and number parsing are covered
// too. A failed FromJson yields a default record, which then also fails the caller's comparison.
template <typename Record>
Record RoundTrip(const Record& record) {
    auto text = base::DumpJson(record.ToJson());
    auto json = base::ParseJson(text);
    EXPECT_TRUE(json.ok());
    auto parsed = Record::FromJson(*json);
    EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.error().message);
    return parsed.ok() ? *parsed : Record{};
}

TEST(WireRecords, RoundTripKeepsEveryMemberAndOrder) {
    DbUser user{"u-1", "1234567890", "key"};
    EXPECT_EQ(RoundTrip(user), user);
    // The literal pins key names and their order, which a round trip alone cannot show.
    EXPECT_EQ(base::DumpJson(user.ToJson()),
              R"({"user_id":"u-1","simple_id":"1234567890","access_key":"key"})");
    // Quotes and non-ASCII characters inside the value must come back unchanged.
    DbCore core{"u-1", "Name", R"({"name":"ユキ"})"};
    EXPECT_EQ(RoundTrip(core), core);
    EXPECT_EQ(RoundTrip(DbTransfer{"ABCD"}), DbTransfer{"ABCD"});
    EXPECT_EQ(RoundTrip(DbElement{1248, -5}), (DbElement{1248, -5}));
    EXPECT_EQ(RoundTrip(DbCoin{3, 4}), (DbCoin{3, 4}));
    EXPECT_EQ(RoundTrip(DbProduct{1, 5001, 2}), (DbProduct{1, 5001, 2}));
    DbProductSet set{7, 0, 120, {1, 2}};
    EXPECT_EQ(RoundTrip(set), set);
    EXPECT_EQ(base::DumpJson(set.ToJson()),
              R"({"set_id":7,"product_type":0,"price":120,"product_ids":[1,2]})");
    Envelope envelope{10000000, "maintenance", "2026-01-01 00:00:00"};
    EXPECT_EQ(RoundTrip(envelope), envelope);
}

struct BadElementCase {
    const char* text;
};

class WireRejects : public testing::TestWithParam<BadElementCase> {};

TEST_P(WireRejects, MalformedElement) {
    auto json = base::ParseJson(GetParam().text);
    // The text must be valid JSON, so that the refusal below comes from FromJson and not from the
    // parser.
    ASSERT_TRUE(json.ok());
    EXPECT_FALSE(DbElement::FromJson(*json).ok()) << GetParam().text;
}

// In turn: a missing member, a string for a number, a fraction, one above the int32 maximum of
// 2147483647, one below the minimum of -2147483648, and two values that are not objects.
INSTANTIATE_TEST_SUITE_P(Cases, WireRejects,
                         testing::Values(BadElementCase{R"({"element_id":1})"},
                                         BadElementCase{R"({"element_id":"1","count":1})"},
                                         BadElementCase{R"({"element_id":1,"count":1.5})"},
                                         BadElementCase{R"({"element_id":1,"count":2147483648})"},
                                         BadElementCase{R"({"element_id":1,"count":-2147483649})"},
                                         BadElementCase{R"([1,2])"}, BadElementCase{"null"}));

// The first id is valid and the second is a string, so the array's elements must be checked one by
// one.
TEST(WireRecords, ProductSetRejectsNonIntegerIds) {
    auto json = base::ParseJson(R"({"set_id":1,"product_type":0,"price":1,"product_ids":[1,"2"]})");
    ASSERT_TRUE(json.ok());
    EXPECT_FALSE(DbProductSet::FromJson(*json).ok());
}

}  // namespace
}  // namespace wire
