/*
 * Runs one table of version pairs through the comparison. Each row states both the result and
 * whether an error must be logged, because a false result alone does not tell an older server from
 * an unreadable text.
 */
#include "game/boot/VersionComparative.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Log.h"

namespace game {
namespace {

// One row of the table; unreadable means that at least one of the two texts must be reported as an
// error.
struct VersionCase {
    const char* name;
    const char* server;
    const char* app;
    bool newer;
    bool unreadable;
};

class VersionComparativeTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionComparativeTest, IsTrueOnlyForAStrictlyNewerServer) {
    const VersionCase c = GetParam();
    // Created before the call, so that it catches what the comparison logs.
    base::CapturingLogSink log;
    EXPECT_EQ(VersionComparative(c.server, c.app), c.newer);
    EXPECT_EQ(log.Contains(" VersionComparative Exception caught.", base::Log::Level::Error),
              c.unreadable);
}

// The last argument names each test after its row, so the names must be unique and made of letters
// and digits, as GoogleTest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(
    Versions, VersionComparativeTest,
    ::testing::Values(VersionCase{"NewerBuild", "1.0.1", "1.0.0", true, false},
                      VersionCase{"Equal", "1.0.0", "1.0.0", false, false},
                      VersionCase{"OlderServer", "0.9.9", "1.0.0", false, false},
                      // A missing component ranks below 0.
                      VersionCase{"TwoParts", "1.0", "1.0.0", false, false},
                      VersionCase{"FourParts", "1.0.0.0", "1.0.0", true, false},
                      VersionCase{"NumbersNotText", "1.10.0", "1.9.0", true, false},
                      VersionCase{"Empty", "", "1.0.0", false, false},
                      VersionCase{"Letters", "abc", "1.0.0", false, true},
                      VersionCase{"OnePart", "2", "1.0.0", false, true},
                      VersionCase{"FiveParts", "1.0.0.0.1", "1.0.0", false, true},
                      VersionCase{"EmptyPart", "1..0", "1.0.0", false, true},
                      VersionCase{"Negative", "1.-1.0", "1.0.0", false, true},
                      VersionCase{"TrailingText", "1.0.1-beta", "1.0.0", false, true},
                      VersionCase{"UnreadableApp", "1.0.1", "one", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
