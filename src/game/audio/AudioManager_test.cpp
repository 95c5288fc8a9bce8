/*
 * Starts the real system scene and follows saved volume settings through to the mixer's decibel
 * parameters, then plays the named effects. It covers the whole chain of save data, manager,
 * controllers and clip files, which the controller's own tests do not.
 */
#include "game/audio/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "game/audio/AudioUtility.h"
#include "game/save/UserDataManager.h"
#include "game/testing/AppTestFixture.h"

namespace game {
namespace {

using testing::AppTest;

// The system scene's sound manager with the committed clips and the saved settings.
TEST_F(AppTest, SystemSceneSoundFollowsTheSavedSettings) {
    player.Start("System");
    player.RunUntil([&] { return IsLoaded("Boot"); }, 10);
    AudioManager* audio = AudioManager::instance();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->se() && audio->bgm() && audio->voice());
    // A fresh save has volume 5 everywhere.
    for (const char* parameter : {"BGMVolume", "SEVolume", "VoiceVolume"}) {
        // Volume 5 is rate 0.5, and 20 * log10(0.5) is about -6.02 dB.
        EXPECT_NEAR(*audio->mixer()->GetFloat(parameter), -6.0206f, 1e-3) << parameter;
    }

    UserDataManager* store = UserDataManager::instance();
    store->configData().bgm = {.volume = 0, .mute = false};
    store->configData().se = {.volume = 10, .mute = false};
    // Muted at a volume above 0, so the -80 dB expected below can only come from the mute flag.
    store->configData().voice = {.volume = 8, .mute = true};
    // The parameters are read right after this call, so the settings must reach the mixer without
    // waiting for a frame.
    store->ReferAudioSetting();
    EXPECT_FLOAT_EQ(*audio->mixer()->GetFloat("BGMVolume"), -80.0f);
    EXPECT_FLOAT_EQ(*audio->mixer()->GetFloat("SEVolume"), 0.0f);
    EXPECT_FLOAT_EQ(*audio->mixer()->GetFloat("VoiceVolume"), -80.0f);

    // Each effect gets a player of its own, channels 0, 1 and the shutter's default 2, so one does
    // not replace another.
    AudioUtility::PlaySeClick();
    EXPECT_TRUE(audio->se()->IsPlaying(0));
    AudioUtility::PlaySeNameDecide(1);
    EXPECT_TRUE(audio->se()->IsPlaying(1));
    AudioUtility::PlaySeShutter();
    EXPECT_TRUE(audio->se()->IsPlaying(2));
    EXPECT_TRUE(audio->bgm()->clips().Contains("Title"));
    EXPECT_TRUE(audio->bgm()->clips().Contains("Hub"));
    EXPECT_FALSE(log.Contains("audio: missing sound")) << log.Joined();
    EXPECT_FALSE(log.Contains("Not Found AudioClip")) << log.Joined();
}

}  // namespace
}  // namespace game
