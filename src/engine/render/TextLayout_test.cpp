#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Every character 10 units wide, lines 20 high.
class FixedMetrics : public TextMetrics {
public:
    // Ignoring the character makes a box's capacity its width divided by ten: 80 units hold eight
    // characters, Latin or CJK alike.
    float Advance(char32_t) override { return 10.0f; }
    float LineHeight() override { return 20.0f; }
};

// Reads each line through its first and count, so a character that belongs to no line, such as the
// space dropped at a break, does not appear in the result.
std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : layout.lines) {
        std::u32string text;
        for (size_t i = 0; i < line.count; ++i)
            text.push_back(layout.glyphs[line.first + i].codepoint);
        // Back to UTF-8 for readable failures.
        std::string utf8;
        for (char32_t c : text) {
            if (c < 0x80) {
                utf8.push_back(static_cast<char>(c));
            } else if (c < 0x800) {
                // Two bytes carry 5 + 6 bits, which is enough below 0x800.
                utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
                utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            } else {
                // Three bytes carry 4 + 6 + 6 bits, enough up to U+FFFF, and the cases below stay
                // under that. あ is U+3042 and becomes E3 81 82.
                utf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
                utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
                utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            }
        }
        lines.push_back(utf8);
    }
    return lines;
}

// The lines are expected in order and in full, so an extra or a missing line fails the case too. A
// width of 0 turns wrapping off.
struct WrapCase {
    const char* text;
    float width;
    std::vector<std::string> lines;
};

class WrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksLines) {
    const WrapCase& c = GetParam();
    FixedMetrics metrics;
    const auto chars = RichText::Parse(c.text, Color::White(), RichText::Tags::On);
    // The default style wraps and aligns to the upper left; the height of 100 plays no part in
    // where lines break.
    const TextLayout layout = LayoutText(chars, metrics, TextStyle{}, {c.width, 100});
    EXPECT_EQ(Lines(layout), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTest,
    testing::Values(
        WrapCase{"hello world", 200, {"hello world"}},
        WrapCase{"hello world", 80, {"hello", "world"}},  // at the space, which is dropped
        WrapCase{"hello big world", 100, {"hello big", "world"}},
        WrapCase{"abcdefghij", 40, {"abcd", "efgh", "ij"}},  // a word longer than the line
        WrapCase{"あいうえおかきく", 30, {"あいう", "えおか", "きく"}},  // CJK: anywhere
        WrapCase{"あいう。えお", 30, {"あいう。", "えお"}},  // 。 hangs: no line starts with it
        WrapCase{"あいう」えお", 30, {"あい", "う」え", "お"}},  // 」 does not hang: う moves on
        WrapCase{"入力してください。", 80, {"入力してください。"}},  // not "くださ" / "い。"
        WrapCase{"あ「いう」", 20, {"あ", "「い", "う」"}},  // 「 stays with what follows
        WrapCase{"ok あいう", 40, {"ok あ", "いう"}},        // mixed scripts
        WrapCase{"one\ntwo", 0, {"one", "two"}},             // newline, no wrapping
        WrapCase{"a\n\nb", 100, {"a", "", "b"}},
        WrapCase{"<color=#FF0000>red</color> blue", 40, {"red", "blue"}}));  // tags take no room

TEST(TextLayoutTest, AlignsLinesInsideTheBox) {
    FixedMetrics metrics;
    TextStyle style;
    style.alignment = TextAnchor::LowerRight;
    // The lines have 2 and 4 visible characters, 20 and 40 units wide; the two spaces at the end
    // would make the second 60 if they counted.
    const auto chars = RichText::Parse("ab\nabcd  ", Color::White(), RichText::Tags::On);
    const TextLayout layout = LayoutText(chars, metrics, style, {100, 100});
    ASSERT_EQ(layout.lines.size(), 2u);
    // Right-aligned on ink: trailing spaces take no room.
    EXPECT_FLOAT_EQ(layout.glyphs[0].x, 80.0f);
    EXPECT_FLOAT_EQ(layout.glyphs[layout.lines[1].first].x, 60.0f);
    EXPECT_FLOAT_EQ(layout.glyphs[0].y, 60.0f);  // two 20-unit lines at the bottom of 100
    // The size is that of the text, not the box: the wider line's 40 units by two lines of 20.
    EXPECT_EQ(layout.size, (Vector2{40.0f, 40.0f}));

    // Centring leaves (100 - 20) / 2 = 40 to the left of "ab" and (100 - 50) / 2 = 25 above the
    // block; the second line starts 30 lower, at 55.
    style.alignment = TextAnchor::MiddleCenter;
    style.lineSpacing = 1.5f;
    const TextLayout centred = LayoutText(chars, metrics, style, {100, 100});
    EXPECT_FLOAT_EQ(centred.glyphs[0].x, 40.0f);
    EXPECT_FLOAT_EQ(centred.size.y, 50.0f);  // 30 between baselines + one 20-unit line
    EXPECT_FLOAT_EQ(centred.glyphs[0].y, 25.0f);
    EXPECT_FLOAT_EQ(centred.glyphs[centred.lines[1].first].y, 55.0f);
}

TEST(TextLayoutTest, WrapOffKeepsOneLine) {
    FixedMetrics metrics;
    TextStyle style;
    style.wrap = TextStyle::Wrap::Off;
    const auto chars = RichText::Parse("hello world", Color::White(), RichText::Tags::On);
    // The text is 110 units wide in a box of 30, so it would break if the style did not forbid it.
    EXPECT_EQ(LayoutText(chars, metrics, style, {30, 100}).lines.size(), 1u);
}

struct RichCase {
    const char* text;
    std::u32string plain;
};

class RichTextTest : public testing::TestWithParam<RichCase> {};

// A tag that is not well formed must come through unchanged as text, so the expected string
// repeats it character for character.
TEST_P(RichTextTest, StripsOnlyWellFormedColourTags) {
    EXPECT_EQ(RichText::PlainText(GetParam().text, RichText::Tags::On), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextTest,
    testing::Values(RichCase{"<color=#FF0000>赤</color>", U"赤"},
                    RichCase{"<color=#FF000080>a</color>b", U"ab"},
                    RichCase{"<color=red>a</color>", U"<color=red>a</color>"},  // names unsupported
                    RichCase{"<color=#FF00>a", U"<color=#FF00>a"},              // short hex
                    RichCase{"a</color>", U"a</color>"},                        // nothing open
                    RichCase{"<color=#FFFFFF", U"<color=#FFFFFF"},              // unterminated
                    RichCase{"1 < 2 > 0", U"1 < 2 > 0"},
                    RichCase{"\xE3\x81", U"\uFFFD\uFFFD"},  // cut UTF-8
                    RichCase{"\xC0\xAF", U"\uFFFD"},        // overlong
                    RichCase{"a\r\nb", U"a\nb"}));

TEST(RichTextTest, ColoursNestAndRestore) {
    const Color base{0.1f, 0.2f, 0.3f, 1};
    const auto chars = RichText::Parse("a<color=#FF0000>b<color=#00FF00>c</color>d</color>e", base,
                                       RichText::Tags::On);
    // Tags produce no characters of their own, which leaves a to e. The closing tag after c goes
    // back to the red around it, not to the base colour.
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(chars[0].color, base);
    EXPECT_EQ(chars[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(chars[2].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(chars[3].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(chars[4].color, base);
    // With tags off they are text.
    EXPECT_EQ(RichText::Parse("<color=#FF0000>b</color>", base, RichText::Tags::Off).size(), 24u);
}

}  // namespace
}  // namespace engine
