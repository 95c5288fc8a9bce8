#include "base/Json.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(JsonTest, KeepsFieldOrderAndWritesCompactly) {
    Json record;
    record["zeta"] = 1;
    record["alpha"] = "名前";
    EXPECT_EQ(DumpJson(record), R"({"zeta":1,"alpha":"名前"})");
}

TEST(JsonTest, MalformedTextIsAnErrorNamingItsSource) {
    const auto parsed = ParseJson("{\"a\":", "StoryData.json");
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().message.find("StoryData.json"), std::string::npos);
}

TEST(JsonTest, TypedLookupsRefuseOtherTypes) {
    const Json object = *ParseJson(R"({"n":3,"s":"x","b":true})");
    EXPECT_EQ(JsonInteger(object, "n"), 3);
    EXPECT_FALSE(JsonInteger(object, "s"));
    EXPECT_EQ(JsonString(object, "s"), "x");
    EXPECT_FALSE(JsonString(object, "missing"));
    EXPECT_EQ(JsonBool(object, "b"), true);
    EXPECT_FALSE(JsonBool(Json::array(), "b"));
}

}  // namespace
}  // namespace base
