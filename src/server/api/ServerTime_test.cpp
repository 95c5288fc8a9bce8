#include "server/api/ServerTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace server {
namespace {

struct DurationCase {
    const char* text;
    bool ok;
    std::int64_t ms;
};

class DurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationTest, Parses) {
    std::int64_t ms = 12345;
    EXPECT_EQ(ParseDurationMs(GetParam().text, ms), GetParam().ok) << GetParam().text;
    if (GetParam().ok) {
        EXPECT_EQ(ms, GetParam().ms) << GetParam().text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DurationTest,
    ::testing::Values(DurationCase{"0", true, 0}, DurationCase{"+13h", true, 13 * 3600000LL},
                      DurationCase{"-30m", true, -30 * 60000LL},
                      DurationCase{"1h30m", true, 90 * 60000LL},
                      DurationCase{"2d", true, 2 * 86400000LL}, DurationCase{"500ms", true, 500},
                      DurationCase{"45s", true, 45000}, DurationCase{"", false, 0},
                      DurationCase{"13", false, 0}, DurationCase{"h", false, 0},
                      DurationCase{"1x", false, 0}, DurationCase{"+", false, 0}));

TEST(ServerTimeTest, FormatsInTheProcessZone) {
    ::setenv("TZ", "Asia/Tokyo", 1);
    ::tzset();
    // 2026-01-01 00:00:00 UTC is 09:00 in Tokyo; the next second must not reuse the cached text.
    EXPECT_EQ(FormatServerTime(1767225600000), "2026-01-01 09:00:00");
    EXPECT_EQ(FormatServerTime(1767225600999), "2026-01-01 09:00:00");
    EXPECT_EQ(FormatServerTime(1767225601000), "2026-01-01 09:00:01");
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    EXPECT_EQ(FormatServerTime(1767225602000), "2026-01-01 00:00:02");
}

}  // namespace
}  // namespace server
