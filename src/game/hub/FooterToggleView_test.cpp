/*
 * Checks the footer's voice clip choice and the reading of the hub's transition settings. The
 * voice cases run through one parameterised test over a table; each builds a bare view with no
 * controller or toggle, since VoiceClipIndex needs only the page type and the clip list. The
 * setting tests parse small JSON texts and look at the resulting fade time and curve.
 */
#include "game/hub/FooterToggleView.h"

#include <gtest/gtest.h>

#include <optional>

#include "base/Log.h"
#include "game/hub/OutGameUITransitionController.h"
#include "game/hub/OutGameUITransitionSetting.h"

namespace game {
namespace {

using CharaId = AppDefine::CharaId;
using PageType = OutGameUITransitionController::PageType;

struct VoiceCase {
    const char* name;
    PageType page;
    size_t clips;
    CharaId chara;
    int speechId;
    // Empty when the view must stay silent.
    std::optional<size_t> index;
};

class VoiceIndexTest : public ::testing::TestWithParam<VoiceCase> {};

TEST_P(VoiceIndexTest, PicksTheClipOrNoneWithoutReadingPastTheList) {
    const VoiceCase c = GetParam();
    FooterToggleView view;
    view.m_pageType = static_cast<int>(c.page);
    view.m_voiceAudioClip.assign(c.clips, "clip");
    EXPECT_EQ(view.VoiceClipIndex(c.chara, c.speechId), c.index);
}

// Speech 4 for character 3 gives 3 × 3 + 2 = 11, the last of twelve clips; with nine clips the
// same index lies past the end and must give nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, VoiceIndexTest,
    ::testing::Values(
        VoiceCase{"MyPageNightZaz", PageType::MyPage, 12, CharaId::Zaz, 3, 8},
        VoiceCase{"MyPageIdleLineZaz", PageType::MyPage, 12, CharaId::Zaz, 4, 11},
        VoiceCase{"MyPageIdleLineBeyondNineClips", PageType::MyPage, 9, CharaId::Zaz, 4,
                  std::nullopt},
        VoiceCase{"OtherPage", PageType::Shop, 3, CharaId::Rudizu, 2, 1},
        VoiceCase{"TwoClipsPlayNothing", PageType::Shop, 2, CharaId::Diruvo, 1, std::nullopt},
        VoiceCase{"NoCharacter", PageType::Album, 3, CharaId::None, 1, std::nullopt},
        VoiceCase{"CharacterFromOutsideTheRange", PageType::Album, 3, static_cast<CharaId>(9), 1,
                  std::nullopt},
        VoiceCase{"NoSpeechYet", PageType::MyPage, 12, CharaId::Diruvo, 0, std::nullopt},
        VoiceCase{"ProfileIsSilent", PageType::Profile, 3, CharaId::Diruvo, 1, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransitionSettingTest, ReadsTheCurveAndEndsAtItsLastKey) {
    auto json = base::ParseJson(R"({"fadeTime": 0.4, "curve": [[0, 0], [0.5, 0.5], [1, 0.9]]})");
    ASSERT_TRUE(json.ok());
    const auto setting = OutGameUITransitionSetting::FromJson(*json, "hub.json");
    EXPECT_FLOAT_EQ(setting.fadeTime(), 0.4f);
    EXPECT_FLOAT_EQ(setting.EndTime(), 1.0f);
    // 0.25 lies halfway between the first two keys; 2.0 is past the last key and holds that key's
    // rate.
    EXPECT_FLOAT_EQ(setting.GetRate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(setting.GetRate(2.0f), 0.9f);
}

TEST(TransitionSettingTest, AMalformedCurveKeepsTheDefault) {
    // Must exist before FromJson runs, or the warning counted below would not be captured.
    base::CapturingLogSink log;
    // The key times run backwards, from 0.5 to 0.1.
    auto json = base::ParseJson(R"({"curve": [[0.5, 0], [0.1, 1]]})");
    ASSERT_TRUE(json.ok());
    const auto setting = OutGameUITransitionSetting::FromJson(*json, "hub.json");
    EXPECT_FLOAT_EQ(setting.GetRate(setting.EndTime()), 1.0f);
    EXPECT_EQ(log.Count("hub.json.curve"), 1u);
}

}  // namespace
}  // namespace game
