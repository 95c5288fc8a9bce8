/*
 * Checks the tick conversions against known dates, then the text form both ways, with the refusals
 * in a test apart.
 */
#include "base/DateTime.h"

#include <gtest/gtest.h>

namespace base {
namespace {

struct TicksCase {
    std::int64_t unixMs;
    Ticks ticks;
};

class TicksTest : public testing::TestWithParam<TicksCase> {};

TEST_P(TicksTest, ConvertsBothWays) {
    const auto [unixMs, ticks] = GetParam();
    EXPECT_EQ(TicksFromUnixMs(unixMs), ticks);
    EXPECT_EQ(UnixMsFromTicks(ticks), unixMs);
}

// The last row has a negative millisecond count: -62'135'596'800'000 * 10'000 cancels
// UnixEpochTicks exactly, giving tick 0.
INSTANTIATE_TEST_SUITE_P(KnownDates, TicksTest,
                         testing::Values(TicksCase{0, 621'355'968'000'000'000},  // 1970-01-01
                                         TicksCase{1, 621'355'968'000'010'000},
                                         TicksCase{-62'135'596'800'000, 0}));  // 0001-01-01

TEST(DateTimeTest, FormatsAndParsesTheWireShape) {
    const auto ticks = ParseDateTime("2026-12-23 03:40:30");
    ASSERT_TRUE(ticks);
    EXPECT_EQ(FormatDateTime(*ticks), "2026-12-23 03:40:30");
    EXPECT_EQ(*ParseDateTime("0001-01-01 00:00:00"), 0);
    // One second past the end of a leap day must carry into March.
    EXPECT_EQ(*ParseDateTime("2024-02-29 23:59:59") + TicksPerSecond,
              *ParseDateTime("2024-03-01 00:00:00"));
}

TEST(DateTimeTest, RefusesWhatIsNotADate) {
    // The last text has the right length and separators, so the digit check is what refuses it.
    for (const char* text : {"", "2026-12-23", "2026-13-01 00:00:00", "2023-02-29 00:00:00",
                             "2026-12-23T03:40:30", "2026-12-23 24:00:00", "abcd-ef-gh ij:kl:mn"}) {
        EXPECT_FALSE(ParseDateTime(text)) << text;
    }
}

}  // namespace
}  // namespace base
