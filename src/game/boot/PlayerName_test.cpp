/*
 * Checks PlayerName::Normalize against a table of typed and expected names, then against the
 * default names in the save settings. Each row runs as a test of its own. An empty expected string
 * can stand for a refusal because Normalize does not accept an empty name.
 */
#include "game/boot/PlayerName.h"

#include <gtest/gtest.h>

#include <string>

#include "game/save/SaveSettings.h"

namespace game {
namespace {

struct NameCase {
    // Becomes part of the test's name, so it must be unique in the table and free of spaces and
    // punctuation.
    const char* name;
    std::string typed;
    // Empty: refused.
    std::string stored;
};

class PlayerNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PlayerNameTest, TrimsAndRefusesWhatCannotBeAName) {
    const NameCase c = GetParam();
    auto name = PlayerName::Normalize(c.typed);
    if (c.stored.empty()) {
        EXPECT_FALSE(name) << c.typed;
    } else {
        // Stops the test here on a refusal, before the missing value would be read.
        ASSERT_TRUE(name) << name.error().message;
        EXPECT_EQ(*name, c.stored);
    }
}

// The rows of twelve and thirteen kana fix the limit on both sides, and show that it counts
// characters: twelve kana take 36 bytes in UTF-8. TwelveAfterTrim types 14 characters and keeps
// 12, so it passes only if the length is measured after trimming.
INSTANTIATE_TEST_SUITE_P(
    Names, PlayerNameTest,
    ::testing::Values(NameCase{"Plain", "ユキ", "ユキ"}, NameCase{"Trimmed", "  ユキ\t", "ユキ"},
                      NameCase{"IdeographicSpaceTrimmed", "\u3000ユキ\u3000", "ユキ"},
                      NameCase{"InnerSpaceKept", "ユキ ハル", "ユキ ハル"},
                      NameCase{"QuoteAndBackslash", "a\"b\\c", "a\"b\\c"},
                      NameCase{"Empty", "", ""}, NameCase{"OnlySpaces", " \u3000 ", ""},
                      NameCase{"Newline", "ユ\nキ", ""}, NameCase{"Delete", "ユキ\x7f", ""},
                      NameCase{"C1Control", "ユ\u0085キ", ""}, NameCase{"NotUtf8", "\xff\xfe", ""},
                      NameCase{"Emoji", "ユキ\U0001F431", ""},
                      NameCase{"EmojiJoiner", "ユ\u200Dキ", ""},
                      NameCase{"StarAndNoteKept", "ユキ☆♪", "ユキ☆♪"},
                      NameCase{"TwelveCharacters", "あいうえおかきくけこさし",
                               "あいうえおかきくけこさし"},
                      NameCase{"Thirteen", "あいうえおかきくけこさしす", ""},
                      NameCase{"TwelveAfterTrim", " abcdefghijkl ", "abcdefghijkl"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerNameTest, TheShippedDefaultNamesPass) {
    auto settings = SaveSettings::LoadFile(TOBIRUNE_SOURCE_DIR "/content/config/save.json");
    ASSERT_TRUE(settings.ok()) << settings.error().message;
    for (const std::string& name :
         {settings->defaultNameData.heroineName, settings->defaultNameData.userName}) {
        auto checked = PlayerName::Normalize(name);
        ASSERT_TRUE(checked) << name;
        // A default name with surrounding spaces would be accepted but trimmed, so the result is
        // also compared with the original.
        EXPECT_EQ(*checked, name);
    }
}

}  // namespace
}  // namespace game
