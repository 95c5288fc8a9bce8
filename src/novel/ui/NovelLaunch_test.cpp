/*
 * Checks that Extract takes out its own arguments and keeps the others in order, gives nothing
 * without --novel, and refuses mistakes with a message that names the argument.
 */
#include "novel/ui/NovelLaunch.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace novel::ui {
namespace {

// Has to be a real folder, because Extract looks for it on disk.
const std::string Demo = std::string(TOBIRUNE_SOURCE_DIR) + "/content/scenario/demo";

TEST(NovelLaunchTest, TakesItsArgumentsAndLeavesTheRest) {
    std::vector<std::string> arguments{"--headless", "--novel",  Demo,   "--label",
                                       "Choose",     "--script", "a.txt"};
    auto options = NovelLaunchOptions::Extract(arguments);
    ASSERT_TRUE(options.ok()) << options.error().message;
    ASSERT_TRUE(options->has_value());
    EXPECT_EQ((*options)->folder, Demo);
    EXPECT_EQ((*options)->label, "Choose");
    EXPECT_EQ(arguments, (std::vector<std::string>{"--headless", "--script", "a.txt"}));
}

TEST(NovelLaunchTest, NothingWithoutNovel) {
    std::vector<std::string> arguments{"--headless", "--frames", "3"};
    auto options = NovelLaunchOptions::Extract(arguments);
    ASSERT_TRUE(options.ok());
    EXPECT_FALSE(options->has_value());
    EXPECT_EQ(arguments.size(), 3u);
}

struct BadCase {
    std::vector<std::string> arguments;
    // A part of the expected message, so the rest of the wording may change.
    const char* says;
};

class NovelLaunchBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(NovelLaunchBadTest, RefusesNamingTheArgument) {
    std::vector<std::string> arguments = GetParam().arguments;
    const auto before = arguments;
    auto options = NovelLaunchOptions::Extract(arguments);
    ASSERT_FALSE(options.ok());
    EXPECT_NE(options.error().message.find(GetParam().says), std::string::npos)
        << options.error().message;
    // A refused command line is left whole, even when flags before the mistake had already been
    // read.
    EXPECT_EQ(arguments, before);
}

// The cases fail at different stages: a missing value or a repeat while reading, a label without a
// folder after it, and an unknown folder at the disk check.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, NovelLaunchBadTest,
    ::testing::Values(BadCase{{"--novel"}, "--novel needs a value"},
                      BadCase{{"--novel", Demo, "--label"}, "--label needs a value"},
                      BadCase{{"--label", "Start"}, "--label needs --novel"},
                      BadCase{{"--novel", Demo, "--novel", Demo}, "given twice"},
                      BadCase{{"--novel", "/no/such/folder"}, "not '/no/such/folder'"}));

}  // namespace
}  // namespace novel::ui
