#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PixelGeometry.h"

namespace engine {

// One character of a text with the colour it is drawn in.
struct StyledChar {
    char32_t codepoint;
    Color color;
};

// Decodes UTF-8 into characters; invalid bytes become U+FFFD, "\r" is dropped. With tags on,
// `<color=#RRGGBB>`…`</color>` (also #RRGGBBAA, nestable) set the colour of what they
// enclose; a malformed or unknown tag stays as literal text, and so does a stray `</color>`.
class RichText {
public:
    enum class Tags { Off, On };
    static std::vector<StyledChar> Parse(std::string_view text, Color baseColor, Tags tags);
    // The text with colour tags removed, as plain UTF-8.
    static std::u32string PlainText(std::string_view text, Tags tags);
};

}  // namespace engine
