/*
 * Turns a story progress value into chapter text for subscribers; a missing table entry becomes
 * empty text.
 */
#include "game/hub/PartController.h"

#include "game/External/TextTableUtility.h"

namespace game {

void PartController::SetStoryNum(int progress) {
    const int value = progress < AppDefine::StoryEndingProgressEpilogue ? progress : 0;
    m_storyNum.SetValue(External::TextTableUtility::GetStoryNum(value).value_or(""));
}

}  // namespace game
