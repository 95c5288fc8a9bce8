/*
 * Builds scenario labels from a character and a progress value, with AfterStory as a shortcut
 * through FromProgress.
 */
#include "game/save/StoryLabel.h"

#include <cstdio>

namespace game {

using CharaId = AppDefine::CharaId;

std::string StoryLabel::CharaName(CharaId id) {
    switch (id) {
        case CharaId::Diruvo:
            return "Diruvo";
        case CharaId::Rudizu:
            return "Rudizu";
        case CharaId::Zaz:
            return "Zaz";
        case CharaId::None:
            return "None";
        default:
            return "Num";
    }
}

std::string StoryLabel::FromProgress(CharaId id, int progress) {
    // Relies on None and Num enclosing the real characters in the enum.
    if (id <= CharaId::None || id >= CharaId::Num) return {};
    if (progress < 1 || progress > AppDefine::StoryEndingProgressEpilogue) return {};
    if (progress == AppDefine::StoryEndingProgressEpilogue) {
        return CharaName(id) + AppDefine::SuffixAfterStoryLabel;
    }
    const bool isEnding = progress >= AppDefine::StoryEndingProgressBeast;
    // The endings need their own formula: 35 / 2 + 1 = 18 and 36 / 2 + 1 = 19, whereas (p + 1) / 2
    // would give 18 for both.
    const int number = isEnding ? progress / 2 + 1 : (progress + 1) / 2;
    char digits[16];  // room for any int
    std::snprintf(digits, sizeof digits, "%03d", number);
    std::string label = CharaName(id) + digits;
    if (!isEnding && progress % 2 == 0) label += "_b";
    return label;
}

std::string StoryLabel::AfterStory(CharaId id) {
    return FromProgress(id, AppDefine::StoryEndingProgressEpilogue);
}

}  // namespace game
