/*
 * Checks that DumpJson keeps insertion order and leaves non-ASCII text unescaped, and that
 * ParseJson reports broken text as an error naming its source.
 */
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

}  // namespace
}  // namespace base
