#pragma once

#include <string>
#include <string_view>

#include "base/Result.h"

namespace game {

// The rule every name the player types must pass: surrounding spaces (ASCII and the
// ideographic space) are trimmed; an empty name, a control character, an emoji (the fonts have
// none) or text that is not UTF-8 is refused; at most MaxLength characters. Quotes and backslashes are allowed: the server
// copy round-trips them. The error's message is for the log; the player sees a dialog.
class PlayerName {
public:
    static constexpr size_t MaxLength = 12;

    static base::Result<std::string> Normalize(std::string_view typed);
};

}  // namespace game
