/*
 * Checks the progress arithmetic alone: ProgressRate is static and works only on its arguments, so
 * no dialog, screen or network is needed.
 */
#include "game/download/BundleDownloadPass.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// `name` becomes the last part of the test's name, so it must be unique and consist of letters and
// digits.
struct RateCase {
    const char* name;
    std::int64_t running, bytes, total;
    float rate;
};

class ProgressRateTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(ProgressRateTest, IsClampedAndCountsAnEmptyTotalAsDone) {
    const RateCase c = GetParam();
    EXPECT_FLOAT_EQ(BundleDownloadPass::ProgressRate(c.running, c.bytes, c.total), c.rate);
}

// The order of the checks matters for the empty totals: 512 bytes of 0 must give 1 without
// dividing. 900 plus 400 of 1000 would be 1.3, and -5 of 1000 falls below 0.
INSTANTIATE_TEST_SUITE_P(Rates, ProgressRateTest,
                         ::testing::Values(RateCase{"Start", 0, 0, 1000, 0.0f},
                                           RateCase{"Half", 250, 250, 1000, 0.5f},
                                           // Nothing to fetch, or a map without sizes.
                                           RateCase{"EmptyTotal", 0, 0, 0, 1.0f},
                                           RateCase{"BytesOverEmptyTotal", 0, 512, 0, 1.0f},
                                           // A bundle larger than the map said.
                                           RateCase{"Overshoot", 900, 400, 1000, 1.0f},
                                           RateCase{"Negative", 0, -5, 1000, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
