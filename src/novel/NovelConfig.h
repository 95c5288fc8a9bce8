#pragma once

#include <array>

#include "base/Json.h"
#include "novel/SoundSink.h"

namespace novel {

// The player's reading settings, kept in the system data. Speeds live here so the view only
// reads them.
struct NovelConfig {
    bool isSkip = false;                        // fast forward
    bool isSkipReadOnly = true;                 // fast forward stops at text never read before
    bool isAuto = false;                        // automatic page advance
    float textCharactersPerSecond = 40.0f;      // typing speed; 0 shows a page at once
    float autoWaitSeconds = 1.2f;               // pause after a typed page before auto advance…
    float autoWaitPerCharacterSeconds = 0.03f;  // …plus this for each character of it
    float skipPageSeconds = 0.05f;              // time each page stays while fast forwarding
    std::array<float, static_cast<size_t>(SoundSink::Channel::Num)> volumes{1, 1, 1, 1};

    float volume(SoundSink::Channel channel) const { return volumes[static_cast<size_t>(channel)]; }

    bool operator==(const NovelConfig&) const = default;
    // Whether both would be written the same: fast forward itself is not kept between plays.
    bool WritesAs(const NovelConfig& other) const {
        NovelConfig same = other;
        same.isSkip = isSkip;
        return same == *this;
    }

    base::Json ToJson() const;
    // Missing or mistyped members keep their defaults; values are clamped to sane ranges.
    static NovelConfig FromJson(const base::Json& json);
};

}  // namespace novel
