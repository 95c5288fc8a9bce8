/*
 * Checks LaunchOptions::Parse in three ways: a line with nearly every option set, an empty line
 * that must leave the defaults, and a table of bad lines with the exact message each must give. No
 * case touches the disk, so the paths in them need not exist.
 */
#include "game/app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace game {
namespace {

// A readable, stable name for a case in test listings: letters and digits only.
inline std::string SafeName(std::string_view text) {
    std::string name;
    for (const char c : text) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // Each other character becomes one underscore, so the name keeps the length of the text.
        name += plain ? c : '_';
    }
    return name.empty() ? "empty" : name;
}

TEST(LaunchOptionsTest, ReadsEveryOption) {
    const auto options = LaunchOptions::Parse(
        {"--headless", "--window", "800x600", "--data-dir", "/tmp/d", "--cache-dir", "/tmp/c",
         "--content-dir", "/tmp/content", "--frames", "30", "--script", "s.txt", "--scene", "Boot",
         "--server", "https://127.0.0.1:50002/", "--ca-file", "var/dev-tls/ca.pem"});
    // Stops the test here on failure, since the lines below read through the result.
    ASSERT_TRUE(options) << options.error().message;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->windowWidth, 800);
    EXPECT_EQ(options->windowHeight, 600);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->cacheDir, "/tmp/c");
    EXPECT_EQ(options->contentDir, "/tmp/content");
    EXPECT_EQ(options->frames, 30);
    EXPECT_EQ(options->script, "s.txt");
    EXPECT_EQ(options->scene, "Boot");
    // The input ended in a slash; Parse strips it.
    EXPECT_EQ(options->server, "https://127.0.0.1:50002");
    EXPECT_EQ(options->caFile, "var/dev-tls/ca.pem");
}

TEST(LaunchOptionsTest, DefaultsToAWindowOnTheSystemScene) {
    const auto options = LaunchOptions::Parse(std::vector<std::string>{});
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->headless);
    EXPECT_EQ(options->windowWidth, 1280);
    EXPECT_EQ(options->windowHeight, 720);
    EXPECT_EQ(options->scene, "System");
    // Must stay unset rather than 60, so that a run can tell no --frames from a given count.
    EXPECT_FALSE(options->frames.has_value());
}

// One bad command line and its full error message. GoogleTest finds PrintTo by the argument's type
// and uses it to show the case: {"--frames", "-3"} prints as "__frames__3_", the last underscore
// coming from the space added after each argument.
struct BadArguments {
    std::vector<std::string> arguments;
    const char* message;
    friend void PrintTo(const BadArguments& c, std::ostream* out) {
        std::string joined;
        for (const auto& argument : c.arguments) joined += argument + " ";
        *out << SafeName(joined);
    }
};

class LaunchOptionsErrorTest : public testing::TestWithParam<BadArguments> {};

TEST_P(LaunchOptionsErrorTest, NamesTheBadArgument) {
    const auto options = LaunchOptions::Parse(GetParam().arguments);
    ASSERT_FALSE(options);
    // Compares the whole text, so rewording a message in Parse means changing its row below.
    EXPECT_EQ(options.error().message, GetParam().message);
}

// Some rows differ only in where they fail: "big" has no x to split at, while "10x10" splits and
// parses but is under the minimum of 64.
INSTANTIATE_TEST_SUITE_P(
    Arguments, LaunchOptionsErrorTest,
    testing::Values(
        BadArguments{{"--frames"}, "--frames needs a value"},
        BadArguments{{"--frames", "-3"}, "--frames wants a count of 0 or more, not '-3'"},
        BadArguments{{"--window", "big"}, "--window wants WIDTHxHEIGHT (64 to 16384), not 'big'"},
        BadArguments{{"--window", "10x10"},
                     "--window wants WIDTHxHEIGHT (64 to 16384), not '10x10'"},
        BadArguments{{"--data-dir", ""}, "--data-dir needs a value"},
        BadArguments{{"--data-dir", "--cache-dir", "c"},
                     "--data-dir needs a value, not the option --cache-dir"},
        BadArguments{{"--server", "http://127.0.0.1:8080"},
                     "--server wants an https:// origin, not 'http://127.0.0.1:8080'"},
        BadArguments{{"--fullscreen"}, "unknown argument '--fullscreen'"}));

}  // namespace
}  // namespace game
