/*
 * Checks how BootController::PickTitleVoice turns a list size and a uniform draw into an index, or
 * into nothing for an empty list. Each row of the table runs as a test of its own, named by its
 * first field.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/boot/BootController.h"

namespace game {
namespace {

struct VoiceCase {
    const char* name;
    size_t count;
    double uniform;
    std::optional<size_t> index;
};

class TitleVoiceTest : public ::testing::TestWithParam<VoiceCase> {};

TEST_P(TitleVoiceTest, PicksAnIndexInTheListOrNothing) {
    const VoiceCase c = GetParam();
    EXPECT_EQ(BootController::PickTitleVoice(c.count, c.uniform), c.index);
}

// For three voices, 0.5 * 3 = 1.5 should give index 1 and 0.999 * 3 = 2.997 index 2.
INSTANTIATE_TEST_SUITE_P(Draws, TitleVoiceTest,
                         ::testing::Values(VoiceCase{"EmptyListPlaysNothing", 0, 0.5, std::nullopt},
                                           VoiceCase{"First", 3, 0.0, 0},
                                           VoiceCase{"Middle", 3, 0.5, 1},
                                           VoiceCase{"Last", 3, 0.999, 2},
                                           // A draw of exactly 1 stays in the list.
                                           VoiceCase{"UpperEdge", 3, 1.0, 2},
                                           VoiceCase{"Single", 1, 0.7, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
