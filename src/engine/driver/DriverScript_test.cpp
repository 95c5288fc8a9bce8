#include "engine/driver/DriverScript.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace engine {
namespace {

// A readable, stable name for a case in test listings: letters and digits only.
inline std::string SafeName(std::string_view text) {
    // Works byte by byte, so "frames -1" becomes "frames__1" and a UTF-8 character of three bytes
    // becomes three underscores.
    std::string name;
    for (const char c : text) {
        // Plain ranges don't depend on the locale and are well defined for negative char values,
        // unlike std::isalnum on a raw char.
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += plain ? c : '_';
    }
    return name.empty() ? "empty" : name;
}

// The layout is part of the test: "resume" ends in CRLF, "drag" is indented, and the quoted and
// unquoted forms of a path and a text both occur.
TEST(DriverScriptTest, ParsesEveryCommand) {
    const auto commands = ParseDriverScript(
        "# a comment\n"
        "\n"
        "frames 30\n"
        "wait 1.5\n"
        "pause\n"
        "resume\r\n"
        "away 13h\n"
        "clock -90s\n"
        "click Boot/Canvas/StartButton\n"
        "  drag Boot/Canvas/List 0 -120.5\n"
        "type \"Boot/Name Field\" 花子 さん\n"
        "expect-text Boot/Canvas/Version \"Ver. \\\"1.0.0\\\"\"\n"
        "expect-text Boot/Canvas/Empty \"\"\n"
        "expect-active System/UICanvas\n"
        "expect-inactive System/UICanvas/Fade\n"
        "screenshot shots/boot.png\n"
        "tree\n"
        "wait-active InGame/Canvas/CharaSelect\n"
        "wait-active OutGame/Canvas/Tutorial 5m\n"
        "quit\n");
    // Must be an ASSERT, since the lines below read the command list, which exists only on
    // success. The size check protects the indexing in the same way.
    ASSERT_TRUE(commands) << commands.error().message;
    using Kind = DriverCommand::Kind;
    // Twenty lines less the comment and the blank one.
    ASSERT_EQ(commands->size(), 18u);
    const auto& c = *commands;
    EXPECT_EQ(c[0].kind, Kind::Frames);
    EXPECT_EQ(c[0].frames, 30);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c[1].seconds, 1.5);
    EXPECT_EQ(c[2].kind, Kind::Pause);
    EXPECT_EQ(c[3].kind, Kind::Resume);
    EXPECT_EQ(c[4].kind, Kind::Away);
    // 13 * 3600 seconds.
    EXPECT_DOUBLE_EQ(c[4].seconds, 46800.0);
    EXPECT_EQ(c[5].kind, Kind::Clock);
    EXPECT_DOUBLE_EQ(c[5].seconds, -90.0);
    EXPECT_EQ(c[6].path, "Boot/Canvas/StartButton");
    EXPECT_EQ(c[7].kind, Kind::Drag);
    EXPECT_EQ(c[7].dx, 0.0f);
    // -120.5 has an exact float form, so plain equality is fine.
    EXPECT_EQ(c[7].dy, -120.5f);
    EXPECT_EQ(c[8].kind, Kind::Type);
    EXPECT_EQ(c[8].path, "Boot/Name Field");
    // The unquoted text keeps its inner space.
    EXPECT_EQ(c[8].text, "花子 さん");
    // After C++ unescaping, the script holds \" around 1.0.0 inside a quoted word, and the parser
    // turns each into a bare quote.
    EXPECT_EQ(c[9].text, "Ver. \"1.0.0\"");
    EXPECT_EQ(c[10].text, "");
    EXPECT_EQ(c[11].kind, Kind::ExpectActive);
    EXPECT_EQ(c[12].kind, Kind::ExpectInactive);
    EXPECT_EQ(c[13].kind, Kind::Screenshot);
    EXPECT_EQ(c[13].path, "shots/boot.png");
    EXPECT_EQ(c[14].kind, Kind::Tree);
    EXPECT_EQ(c[15].kind, Kind::WaitActive);
    EXPECT_EQ(c[15].path, "InGame/Canvas/CharaSelect");
    // No limit was written on this line, so the default must have been filled in; the next command
    // gives 5m, which is 300 seconds.
    EXPECT_DOUBLE_EQ(c[15].seconds, DriverCommand::DefaultWaitActiveSeconds);
    EXPECT_DOUBLE_EQ(c[16].seconds, 300.0);
    EXPECT_EQ(c[17].kind, Kind::Quit);
    EXPECT_EQ(c[17].line, 20);
}

struct BadLineCase {
    const char* line;
    const char* message;
    // GoogleTest finds this by argument-dependent lookup. Without it, the struct would be printed
    // as raw bytes, here pointer values that can differ from build to build.
    friend void PrintTo(const BadLineCase& c, std::ostream* out) { *out << SafeName(c.line); }
};

class BadLineTest : public testing::TestWithParam<BadLineCase> {};

TEST_P(BadLineTest, FailsNamingTheLine) {
    const auto [line, message] = GetParam();
    // Two good lines first, so the failure is on line 3.
    const auto commands = ParseDriverScript(std::string("# start\nframes 1\n") + line + "\n");
    ASSERT_FALSE(commands) << line;
    EXPECT_EQ(commands.error().message, message);
}

// Messages are compared whole, so rewording an error in the parser means changing it here too. The
// limits "soon" and "0s" share one message because an unreadable limit and one that is not
// positive fail in the same check.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadLineTest,
    testing::Values(BadLineCase{"bogus 1", "line 3: unknown command 'bogus'"},
                    BadLineCase{"frames", "line 3: frames: missing a frame count"},
                    BadLineCase{"frames -1", "line 3: frames: bad frame count '-1'"},
                    BadLineCase{"frames 2 3", "line 3: frames: unexpected '3'"},
                    BadLineCase{"wait soon",
                                "line 3: wait: bad duration 'soon' (e.g. 13h, 90s, 1h30m, 1500ms)"},
                    BadLineCase{"away -2h",
                                "line 3: away: a negative duration only makes sense for clock"},
                    BadLineCase{"drag Boot/List 1", "line 3: drag: missing DY"},
                    BadLineCase{"drag Boot/List 1 up", "line 3: drag: bad drag distance '1 up'"},
                    BadLineCase{"click", "line 3: click: missing an object path"},
                    BadLineCase{"click \"Boot/Start", "line 3: click: unterminated quote"},
                    BadLineCase{"expect-text Boot/Version",
                                "line 3: expect-text: missing text (use \"\" for an empty text)"},
                    BadLineCase{"screenshot boot.jpg",
                                "line 3: screenshot: the screenshot file must end in .png"},
                    BadLineCase{"tree now", "line 3: tree: unexpected 'now'"},
                    BadLineCase{"wait-active Hub/Tutorial soon",
                                "line 3: wait-active: bad time limit 'soon' (e.g. 90s, 10m)"},
                    BadLineCase{"wait-active Hub/Tutorial 0s",
                                "line 3: wait-active: bad time limit '0s' (e.g. 90s, 10m)"},
                    BadLineCase{"wait-active Hub/Tutorial 5m 6m",
                                "line 3: wait-active: unexpected '6m'"}));

// The parser makes one pass over an empty line, skips it and succeeds with an empty list.
TEST(DriverScriptTest, EmptyScriptHasNoCommands) {
    const auto commands = ParseDriverScript("");
    ASSERT_TRUE(commands);
    EXPECT_TRUE(commands->empty());
}

}  // namespace
}  // namespace engine
