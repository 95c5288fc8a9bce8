#pragma once

#include <string>

#include "game/define/AppDefine.h"

namespace game {

// The story's label scheme, one place for every caller: a character's name and a three-digit
// chapter number, "_b" for the second half of a chapter.
//   progress 1 … 34: number (p + 1) / 2, "_b" when p is even (1 → Diruvo001, 2 → Diruvo001_b)
//   35 (Beast ending) → 018, 36 (Human ending) → 019, 37 (epilogue, the after-story) → 020
class StoryLabel {
public:
    // "Diruvo", "Rudizu", "Zaz"; "None" and "Num" for the others.
    static std::string CharaName(AppDefine::CharaId id);
    // The label of a progress value; empty for a progress outside 1 … 37 or no character, so
    // such a play starts at the scenario's start label.
    static std::string FromProgress(AppDefine::CharaId id, int progress);
    // The character's after-story ("Diruvo020").
    static std::string AfterStory(AppDefine::CharaId id);
};

}  // namespace game
