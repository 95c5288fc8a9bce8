/*
 * Pins down how JsonReader turns JSON into C++ types: a lookup or conversion gives a value only
 * when the JSON type matches and the number fits, and otherwise gives nothing. The record tests go
 * through ReadSample, which reads several fields with one reader and returns its status, so
 * defaults and error messages are checked together. What ParseJson returns is dereferenced without
 * a check, so the literals given to it must be valid JSON.
 */
#include "base/JsonReader.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(JsonReaderTest, LookupsRefuseOtherTypes) {
    const Json object = *ParseJson(R"({"n":3,"s":"x","b":true})");
    EXPECT_EQ(JsonReader::Find<std::int64_t>(object, "n"), 3);
    EXPECT_FALSE(JsonReader::Find<std::int64_t>(object, "s"));
    EXPECT_EQ(JsonReader::Find<std::string>(object, "s"), "x");
    EXPECT_FALSE(JsonReader::Find<std::string>(object, "missing"));
    EXPECT_EQ(JsonReader::Find<bool>(object, "b"), true);
    // Looking up a key in something that is not an object gives an empty result, just as a missing
    // key does.
    EXPECT_FALSE(JsonReader::Find<bool>(Json::array(), "b"));
}

// Whether a JSON number converts to each integer width.
struct IntegerCase {
    const char* name;
    const char* json;
    // Whether As gives a value at that width; the converted number itself is not compared.
    bool int32, int64, uint8;
};

class JsonIntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(JsonIntegerTest, ConvertsOnlyWhatFits) {
    const IntegerCase& c = GetParam();
    const Json value = *ParseJson(c.json);
    EXPECT_EQ(JsonReader::As<std::int32_t>(value).has_value(), c.int32);
    EXPECT_EQ(JsonReader::As<std::int64_t>(value).has_value(), c.int64);
    EXPECT_EQ(JsonReader::As<std::uint8_t>(value).has_value(), c.uint8);
}

// The bounds come with their neighbours: 255 fits uint8 and 256 does not, 2147483647 fits int32
// and 2147483648 needs int64. 9223372036854775808 is one past the int64 maximum, so no width takes
// it.
INSTANTIATE_TEST_SUITE_P(
    Widths, JsonIntegerTest,
    testing::Values(IntegerCase{"Zero", "0", true, true, true},
                    IntegerCase{"ByteTop", "255", true, true, true},
                    IntegerCase{"PastByte", "256", true, true, false},
                    IntegerCase{"Negative", "-1", true, true, false},
                    IntegerCase{"Int32Top", "2147483647", true, true, false},
                    IntegerCase{"PastInt32", "2147483648", false, true, false},
                    IntegerCase{"Int32Bottom", "-2147483648", true, true, false},
                    IntegerCase{"BelowInt32", "-2147483649", false, true, false},
                    IntegerCase{"PastInt64", "9223372036854775808", false, false, false},
                    IntegerCase{"Fraction", "3.5", false, false, false},
                    IntegerCase{"Text", "\"3\"", false, false, false},
                    IntegerCase{"Boolean", "true", false, false, false}),
    [](const testing::TestParamInfo<IntegerCase>& info) { return info.param.name; });

TEST(JsonReaderTest, ArraysAndNullsConvertWholeOrNotAtAll) {
    EXPECT_EQ(JsonReader::As<std::vector<std::int32_t>>(*ParseJson("[1,2,3]")),
              (std::vector<std::int32_t>{1, 2, 3}));
    // 4294967296 is 2^32, which would wrap to 0 in 32 bits. One item that does not fit refuses the
    // whole array.
    EXPECT_FALSE(JsonReader::As<std::vector<std::int32_t>>(*ParseJson("[1,4294967296]")));
    EXPECT_FALSE(JsonReader::As<std::vector<std::int32_t>>(*ParseJson("{}")));
    // The outer optional says whether the conversion worked, the inner one whether there was a
    // value. Null fills the outer and leaves the inner empty; the number 1 further down leaves the
    // outer empty.
    const auto null = JsonReader::As<std::optional<std::string>>(Json());
    ASSERT_TRUE(null.has_value());
    EXPECT_FALSE(null->has_value());
    EXPECT_EQ(JsonReader::As<std::optional<std::string>>(Json("x")),
              std::optional<std::string>("x"));
    EXPECT_FALSE(JsonReader::As<std::optional<std::string>>(Json(1)));
}

struct Sample {
    std::int32_t id = -1;
    std::string name = "default";
    std::vector<std::int32_t> counts;
};

// The calls are not checked one by one: the reader holds on to the first problem and status()
// hands it over at the end, so the order of the calls decides which problem is reported.
Status ReadSample(const Json& json, Sample& sample) {
    JsonReader fields(json, "Sample");
    fields.Require("id", sample.id);
    fields.Read("name", sample.name);
    fields.Read("counts", sample.counts);
    return fields.status();
}

TEST(JsonReaderTest, ARecordKeepsDefaultsAndReportsTheFirstProblem) {
    Sample sample;
    ASSERT_TRUE(ReadSample(*ParseJson(R"({"id":7})"), sample));
    EXPECT_EQ(sample.id, 7);
    EXPECT_EQ(sample.name, "default");

    struct Case {
        const char* json;
        const char* message;
    };
    for (const Case& c : {
             // A missing "id" and one too large for 32 bits give the same message. In the third
             // case both "name" and "counts" are wrong, and "name" is reported because it is read
             // first.
             Case{R"({"name":"x"})", "Sample: \"id\" must be a 32-bit integer"},
             Case{R"({"id":4294967296})", "Sample: \"id\" must be a 32-bit integer"},
             Case{R"({"id":1,"name":2,"counts":"x"})", "Sample: \"name\" must be a string"},
             Case{R"({"id":1,"counts":[1,"2"]})",
                  "Sample: \"counts\" must be an array whose items are each a 32-bit integer"},
             Case{"[1]", "Sample: must be a JSON object"},
         }) {
        Sample broken;
        const Status status = ReadSample(*ParseJson(c.json), broken);
        ASSERT_FALSE(status) << c.json;
        EXPECT_EQ(status.error().code, Error::Code::BadData);
        EXPECT_EQ(status.error().message, c.message);
    }
}

TEST(JsonReaderTest, NestedProblemsNameTheirPath) {
    const Json json = *ParseJson(R"({"list":[{"id":1},{"id":"two"}]})");
    // With no record name given, the messages carry no prefix such as "Sample: ".
    JsonReader fields(json);
    std::vector<std::int32_t> ids;
    // The callback gets a reader for each item, and a problem found there surfaces in the outer
    // reader with its path in front: the second item's bad "id" becomes list[1]."id".
    fields.ObjectList("list", [&](JsonReader& entry) {
        std::int32_t id = 0;
        entry.Require("id", id);
        ids.push_back(id);
    });
    EXPECT_EQ(fields.problem(), "list[1].\"id\" must be a 32-bit integer");
    EXPECT_EQ(JsonReader::Get<std::int32_t>(json, "list").error().message,
              "\"list\" must be a 32-bit integer");
}

}  // namespace
}  // namespace base
