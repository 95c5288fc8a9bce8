/*
 * Turns UTF-8 text with optional colour tags into a flat list of characters, each with its final
 * colour. Parse walks the bytes once: at a '<' it first tries the tags, which only change a stack
 * of colours, and whatever is not a tag is decoded as a character and takes the colour on top.
 */
#include "engine/render/RichText.h"

#include <optional>

namespace engine {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// Decodes one character at `index` and advances it; strict about overlong forms and surrogates.
char32_t DecodeOne(std::string_view text, size_t& index) {
    // char may be signed, so bytes from 0x80 up are made unsigned before they are compared and
    // shifted.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    if (lead < 0x80) {
        ++index;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    // The smallest value that needs this length. C0 80 decodes to 0, below 0x80, so it is rejected
    // as overlong.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++index;
        return Replacement;
    }
    if (index + length > text.size()) {
        // Skips only the lead byte, so a valid character right after a broken sequence is still
        // decoded.
        ++index;
        return Replacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(index + i);
        if ((next & 0xC0) != 0x80) {
            ++index;
            return Replacement;
        }
        // Each further byte adds six bits: E3 81 82 goes 0x3, 0xC1, 0x3042.
        value = (value << 6) | (next & 0x3F);
    }
    index += length;
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return Replacement;
    }
    return value;
}

// Recognises a colour tag at `index`; returns its length (0 when it is none).
size_t MatchOpenTag(std::string_view text, size_t index, Color& color) {
    constexpr std::string_view Open = "<color=";
    if (text.substr(index, Open.size()) != Open) return 0;
    const size_t close = text.find('>', index + Open.size());
    if (close == std::string_view::npos) return 0;
    std::string_view value = text.substr(index + Open.size(), close - index - Open.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    if (value.empty() || value.front() != '#') return 0;
    const std::optional<Color> parsed = ColorFromHexString(value);
    if (!parsed) return 0;
    color = *parsed;
    // Counts the '>' too: `<color=#FF0000>` gives 15. `color` is written only on a match.
    return close - index + 1;
}

}  // namespace

std::vector<StyledChar> RichText::Parse(std::string_view text, Color baseColor, Tags tags) {
    constexpr std::string_view CloseTag = "</color>";
    std::vector<StyledChar> result;
    // A character takes at least one byte, so this is always enough.
    result.reserve(text.size());
    std::vector<Color> colors{baseColor};
    size_t index = 0;
    while (index < text.size()) {
        if (tags == Tags::On && text[index] == '<') {
            Color color;
            if (const size_t length = MatchOpenTag(text, index, color)) {
                // The tag's alpha multiplies the base alpha, so a faded label stays faded.
                color.a *= baseColor.a;
                colors.push_back(color);
                index += length;
                continue;
            }
            // The base colour is never popped, so colors.back() stays valid.
            if (colors.size() > 1 && text.substr(index, CloseTag.size()) == CloseTag) {
                colors.pop_back();
                index += CloseTag.size();
                continue;
            }
        }
        const char32_t codepoint = DecodeOne(text, index);
        if (codepoint == U'\r') continue;
        result.push_back({codepoint, colors.back()});
    }
    return result;
}

std::u32string RichText::PlainText(std::string_view text, Tags tags) {
    std::u32string result;
    for (const StyledChar& c : Parse(text, Color::White(), tags)) result.push_back(c.codepoint);
    return result;
}

}  // namespace engine
