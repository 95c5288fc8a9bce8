/*
 * Runs one table of texts through both duration parsers: the seconds must match the table, and the
 * milliseconds must follow from those same seconds. Rows without a value are texts both parsers
 * must refuse.
 */
#include "base/Duration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace base {
namespace {

// Empty seconds mean the text must be refused. GoogleTest finds PrintTo by argument-dependent
// lookup and shows a failing case by its text.
struct DurationCase {
    const char* text;
    std::optional<double> seconds;
    friend void PrintTo(const DurationCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }
};

class DurationTest : public testing::TestWithParam<DurationCase> {};

// The game's driver scripts and the server's admin commands read durations through this one
// function, so both accept every form below.
TEST_P(DurationTest, ReadsTheSameFormsEverywhere) {
    const auto [text, seconds] = GetParam();
    // Compared without tolerance: "1m1s1ms" must add up to the same double as the literal 61.001.
    EXPECT_EQ(ParseDurationSeconds(text), seconds);
    const auto ms = ParseDurationMilliseconds(text);
    // Stops here on a mismatch, since the check below dereferences seconds once ms has a value.
    ASSERT_EQ(ms.has_value(), seconds.has_value());
    if (ms) {
        EXPECT_EQ(*ms, static_cast<std::int64_t>(std::llround(*seconds * 1000)));
    }
}

// A leading minus covers the whole sum, so "-1h30m" is -(3600 + 1800) = -5400, while a sign
// further in, as in "1h-30m", is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, DurationTest,
    testing::Values(DurationCase{"13h", 46800.0}, DurationCase{"+13h", 46800.0},
                    DurationCase{"90s", 90.0}, DurationCase{"1500ms", 1.5},
                    DurationCase{"500ms", 0.5}, DurationCase{"2m", 120.0},
                    DurationCase{"-30m", -1800.0}, DurationCase{"1d", 86400.0},
                    DurationCase{"2d", 172800.0}, DurationCase{"0.5h", 1800.0},
                    DurationCase{"2.5", 2.5}, DurationCase{"0", 0.0}, DurationCase{"-1h", -3600.0},
                    DurationCase{"1h30m", 5400.0}, DurationCase{"-1h30m", -5400.0},
                    DurationCase{"1m1s1ms", 61.001}, DurationCase{"", std::nullopt},
                    DurationCase{"+", std::nullopt}, DurationCase{"h", std::nullopt},
                    DurationCase{"13x", std::nullopt}, DurationCase{"1h30", std::nullopt},
                    DurationCase{"ten", std::nullopt}, DurationCase{"inf", std::nullopt},
                    DurationCase{"nan", std::nullopt}, DurationCase{"5 s", std::nullopt},
                    DurationCase{"1..5s", std::nullopt}, DurationCase{"--1h", std::nullopt},
                    DurationCase{"1h-30m", std::nullopt},
                    DurationCase{"99999999999999999999d", std::nullopt}));

}  // namespace
}  // namespace base
