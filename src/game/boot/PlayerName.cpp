#include "game/boot/PlayerName.h"

#include "engine/ui/Utf8.h"

namespace game {
namespace {

bool IsSpace(char32_t point) {
    return point == U' ' || point == U'\t' || point == U'\n' || point == U'\r' ||
           point == U'\u3000';
}

bool IsControl(char32_t point) { return point < 0x20 || (point >= 0x7f && point <= 0x9f); }

// Emoji and their joiners and selectors: the game's fonts draw them as empty boxes. Symbols the
// CJK font has (☆, ♪) stay allowed.
bool IsEmoji(char32_t point) {
    return (point >= 0x1F000 && point <= 0x1FAFF) || point == 0x200D ||
           (point >= 0xFE00 && point <= 0xFE0F) || (point >= 0xE0000 && point <= 0xE007F);
}

base::Error Refused(std::string why) {
    return base::Error{base::Error::Code::InvalidArgument, std::move(why)};
}

}  // namespace

base::Result<std::string> PlayerName::Normalize(std::string_view typed) {
    const std::u32string points = engine::ui::DecodeUtf8(typed);
    // The decoder turns bad bytes into replacement characters: only valid text comes back whole.
    if (engine::ui::EncodeUtf8(points) != typed) return Refused("the name is not UTF-8");
    size_t first = 0;
    size_t last = points.size();
    while (first < last && IsSpace(points[first])) ++first;
    while (last > first && IsSpace(points[last - 1])) --last;
    if (first == last) return Refused("the name is empty");
    for (size_t i = first; i < last; ++i) {
        if (IsControl(points[i])) return Refused("the name holds a control character");
        if (IsEmoji(points[i])) return Refused("the name holds an emoji");
    }
    if (last - first > MaxLength) {
        return Refused("the name is longer than " + std::to_string(MaxLength) + " characters");
    }
    return engine::ui::EncodeUtf8(std::u32string_view(points).substr(first, last - first));
}

}  // namespace game
