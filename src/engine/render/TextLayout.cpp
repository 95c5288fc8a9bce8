#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Scripts written without spaces, where a line may break between any two characters.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, kana, CJK symbols, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

// Closing marks that must not begin a line, and opening marks that must not end one.
bool MustNotStartLine(char32_t c) {
    static constexpr char32_t Marks[] = {
        U'、', U'。', U'，', U'．', U'・', U'：', U'；', U'？', U'！', U'」', U'』', U'）',
        U'】', U'〕', U'〉', U'》', U'ー', U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ',
        U'ゅ', U'ょ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ', U'…',
        U'～', U'!',  U'?',  U',',  U'.',  U')',  U']',  U'}',  U':',  U';'};
    return std::find(std::begin(Marks), std::end(Marks), c) != std::end(Marks);
}

bool MustNotEndLine(char32_t c) {
    static constexpr char32_t Marks[] = {U'「', U'『', U'（', U'【', U'〔',
                                         U'〈', U'《', U'(',  U'[',  U'{'};
    return std::find(std::begin(Marks), std::end(Marks), c) != std::end(Marks);
}

// Full stops and commas may hang past the line's end, so a sentence never leaves its last
// character alone on a line of its own ("くださ" / "い。").
bool MayHang(char32_t c) { return c == U'、' || c == U'。' || c == U'，' || c == U'．'; }

bool CanBreakBetween(char32_t before, char32_t after) {
    if (IsSpace(after) || MustNotStartLine(after) || MustNotEndLine(before)) return false;
    if (IsSpace(before)) return true;
    return IsCjk(before) || IsCjk(after);
}

float HorizontalFactor(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}

float VerticalFactor(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

}  // namespace

TextLayout LayoutText(const std::vector<StyledChar>& text, TextMetrics& metrics,
                      const TextStyle& style, Vector2 boxSize) {
    TextLayout layout;
    layout.lineHeight = metrics.LineHeight();
    const bool wrap = style.wrap == TextStyle::Wrap::On && boxSize.x > 0.0f;

    // Break into lines of [first, end) indices into `text`; newlines are not kept.
    struct Range {
        size_t first, end;
    };
    std::vector<Range> ranges;
    std::vector<float> advances(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        advances[i] = text[i].codepoint == U'\n' ? 0.0f : metrics.Advance(text[i].codepoint);
    }
    size_t lineStart = 0;
    size_t lastBreak = 0;  // 0: no break opportunity on this line yet
    float pen = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i].codepoint;
        if (c == U'\n') {
            ranges.push_back({lineStart, i});
            lineStart = i + 1;
            lastBreak = 0;
            pen = 0.0f;
            continue;
        }
        if (i > lineStart && CanBreakBetween(text[i - 1].codepoint, c)) lastBreak = i;
        if (wrap && i > lineStart && !IsSpace(c) && !MayHang(c) && pen + advances[i] > boxSize.x) {
            const size_t breakAt = lastBreak > lineStart ? lastBreak : i;
            ranges.push_back({lineStart, breakAt});
            lineStart = breakAt;
            lastBreak = 0;
            pen = 0.0f;
            for (size_t j = lineStart; j < i; ++j) pen += advances[j];
        }
        pen += advances[i];
    }
    ranges.push_back({lineStart, text.size()});

    const float step = layout.lineHeight * style.lineSpacing;
    const float blockHeight = step * static_cast<float>(ranges.size() - 1) + layout.lineHeight;
    const float top = (boxSize.y - blockHeight) * VerticalFactor(style.alignment);
    const float horizontal = HorizontalFactor(style.alignment);
    layout.glyphs.reserve(text.size());
    for (size_t lineIndex = 0; lineIndex < ranges.size(); ++lineIndex) {
        const Range range = ranges[lineIndex];
        // Spaces at the end of a line take no room, so aligned lines line up on their ink.
        size_t inkEnd = range.end;
        while (inkEnd > range.first && IsSpace(text[inkEnd - 1].codepoint)) --inkEnd;
        float width = 0.0f;
        for (size_t i = range.first; i < inkEnd; ++i) width += advances[i];
        // A mark hanging past the edge sits in the margin: the line is measured without it.
        if (wrap && inkEnd > range.first && MayHang(text[inkEnd - 1].codepoint) &&
            width > boxSize.x) {
            width -= advances[inkEnd - 1];
        }

        TextLayout::Line line;
        line.first = layout.glyphs.size();
        line.width = width;
        const float y = top + step * static_cast<float>(lineIndex);
        float x = (boxSize.x - width) * horizontal;
        if (!wrap && boxSize.x <= 0.0f) x = -width * horizontal;
        for (size_t i = range.first; i < inkEnd; ++i) {
            layout.glyphs.push_back({text[i].codepoint, text[i].color, x, y});
            x += advances[i];
        }
        line.count = layout.glyphs.size() - line.first;
        layout.lines.push_back(line);
        layout.size.x = std::max(layout.size.x, width);
    }
    layout.size.y = text.empty() ? 0.0f : blockHeight;
    return layout;
}

}  // namespace engine
