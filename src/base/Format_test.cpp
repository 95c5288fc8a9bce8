/*
 * Formats a table of patterns and compares the results whole, covering padding, decimals, argument
 * order, doubled braces and places that must stay as written.
 */
#include "base/Format.h"

#include <gtest/gtest.h>

namespace base {
namespace {

struct FormatCase {
    const char* format;
    std::vector<FormatArgument> arguments;
    const char* expected;
};

class FormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, FormatsLikeTheTablesExpect) {
    const auto& c = GetParam();
    EXPECT_EQ(Format(c.format, c.arguments), c.expected);
}

// 12.345 is a double with one decimal asked for, hence "12.3"; {3} is past the single argument and
// {x} is no index, so both stay.
INSTANTIATE_TEST_SUITE_P(
    Places, FormatTest,
    testing::Values(FormatCase{"第{0}話 前編", {1LL}, "第1話 前編"},
                    FormatCase{"{0:00}:{1:00}:{2:00}", {1LL, 2LL, 3LL}, "01:02:03"},
                    FormatCase{"{0:0.0}MB", {12.345}, "12.3MB"},
                    FormatCase{"{1} / {0}", {std::string("a"), std::string("b")}, "b / a"},
                    FormatCase{"{{literal}} {0}", {5LL}, "{literal} 5"},
                    FormatCase{"missing {3} and {x} stay", {1LL}, "missing {3} and {x} stay"},
                    FormatCase{"unclosed {0", {1LL}, "unclosed {0"}));

}  // namespace
}  // namespace base
