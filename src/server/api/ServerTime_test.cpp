#include "server/api/ServerTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace server {
namespace {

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
