/*
 * Checks the progress-to-label mapping with a table of cases on both sides of its boundaries, then
 * the after-story shortcut.
 */
#include "game/save/StoryLabel.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using CharaId = AppDefine::CharaId;

TEST(StoryLabelTest, ProgressMapsOntoTheChapterLabels) {
    struct Case {
        CharaId chara;
        int progress;
        const char* label;
    };
    // 34 and 35 straddle the switch from chapter halves to endings, 37 and 38 the upper limit. The
    // last two cases use valid progress values, so their empty label comes from the character
    // check.
    for (const Case& c :
         {Case{CharaId::Diruvo, 1, "Diruvo001"}, Case{CharaId::Diruvo, 2, "Diruvo001_b"},
          Case{CharaId::Rudizu, 3, "Rudizu002"}, Case{CharaId::Zaz, 33, "Zaz017"},
          Case{CharaId::Diruvo, 34, "Diruvo017_b"}, Case{CharaId::Diruvo, 35, "Diruvo018"},
          Case{CharaId::Rudizu, 36, "Rudizu019"}, Case{CharaId::Zaz, 37, "Zaz020"},
          // Nothing to play: the scenario's start label is used instead.
          Case{CharaId::Zaz, 0, ""}, Case{CharaId::Zaz, 38, ""}, Case{CharaId::None, 35, ""},
          Case{CharaId::Num, 1, ""}}) {
        EXPECT_EQ(StoryLabel::FromProgress(c.chara, c.progress), c.label)
            << StoryLabel::CharaName(c.chara) << " " << c.progress;
    }
    EXPECT_EQ(StoryLabel::AfterStory(CharaId::Rudizu), "Rudizu020");
}

}  // namespace
}  // namespace game
