/*
 * Checks fades, channel handling and volume conversion by stepping a controller through simulated
 * frames on a silent mixer. The fixture loads two real music files and registers them under the
 * keys the tests play by. Run advances the controller first and the mixer second, and the tests
 * then read volume, loop and playing state straight from the players. The last test covers the
 * clip container alone and needs no mixer.
 */
#include "game/audio/AudioController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "base/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace game {
namespace {

// A controller of two players on the silent device, with the game's own clips.
class AudioControllerTest : public testing::Test {
protected:
    void SetUp() override {
        auto mixer =
            engine::AudioMixer::Create({.device = engine::AudioMixer::DeviceChoice::Silent});
        // A failed ASSERT in SetUp makes the test framework skip the test body, so the tests can
        // use the mixer and clips without checking them.
        ASSERT_TRUE(mixer.ok()) << mixer.error().message;
        m_mixer = std::move(mixer).value();
        m_music = Load("bgm/hub.ogg");
        m_other = Load("bgm/title.ogg");
        ASSERT_TRUE(m_music && m_other);
        m_controller = std::make_unique<AudioController>(
            *m_mixer,
            AudioController::Settings{.volumeParameterName = "BGMVolume",
                                      .useAudioResourceNum = 2,
                                      .useAudioMixerGroup = "BGM"},
            AudioClipContainer({{"Hub", m_music}, {"Title", m_other}}));
    }

    // A load failure is recorded with EXPECT, because ASSERT cannot be used in a function that
    // returns a value. The null returned then trips the ASSERT in SetUp.
    AudioClipContainer::Clip Load(const std::string& file) {
        std::ifstream in(std::string(TOBIRUNE_SOURCE_DIR) + "/content/sound/" + file,
                         std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
        auto clip =
            engine::AudioClip::Load(*m_mixer, std::as_bytes(std::span(bytes)), file);
        EXPECT_TRUE(clip.ok()) << file;
        return clip.ok() ? *clip : nullptr;
    }

    // Frames of 0.1 s, as the sound manager runs them.
    void Run(float seconds) {
        // The small margin keeps rounding in the summed 0.1 steps from adding a frame, so 0.5 s
        // gives five frames.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) {
            m_controller->Update(0.1f);
            m_mixer->Update(0.1);
        }
    }

    float Volume(int channel = 0) { return m_controller->source(channel)->volume(); }

    // Declared before the controller and so destroyed after it, as the controller keeps a
    // reference to the mixer.
    std::unique_ptr<engine::AudioMixer> m_mixer;
    AudioClipContainer::Clip m_music;
    AudioClipContainer::Clip m_other;
    std::unique_ptr<AudioController> m_controller;
};

// Volume 5 is rate 0.5, about -6.02 dB, and volume 1 is rate 0.1, exactly -20 dB. The values 12
// and -3 lie outside the saved range and must clamp to the results of 10 and 0. Mute gives the
// same -80 dB as volume 0, even at full volume.
TEST_F(AudioControllerTest, SavedVolumesBecomeDecibelsOfTheGroup) {
    struct Case {
        int volume;
        bool mute;
        float decibels;
    };
    for (const Case& c : {Case{10, false, 0.0f}, Case{5, false, -6.0206f},
                          Case{1, false, -20.0f}, Case{0, false, -80.0f},
                          Case{10, true, -80.0f}, Case{12, false, 0.0f},
                          Case{-3, false, -80.0f}}) {
        m_controller->ReferSetting(c.volume, c.mute);
        EXPECT_NEAR(*m_mixer->GetFloat("BGMVolume"), c.decibels, 1e-3)
            << "volume " << c.volume << (c.mute ? " muted" : "");
    }
}

TEST_F(AudioControllerTest, FadeInRisesToFullAndFadeOutStops) {
    m_controller->PlayFadeIn("Hub", 1.0f, /*loop=*/true, 0);
    EXPECT_TRUE(m_controller->IsPlaying(0));
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
    EXPECT_TRUE(m_controller->source(0)->loop());
    Run(0.5f);
    EXPECT_NEAR(Volume(), 0.5f, 1e-3);
    // This takes the total to 1.1 s, past the 1 s fade, so rounding in the summed frame times
    // cannot leave it one step short.
    Run(0.6f);
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
    EXPECT_FALSE(m_controller->IsFading(0));

    m_controller->StopFadeOut(1.0f, 0);
    Run(0.5f);
    EXPECT_NEAR(Volume(), 0.5f, 1e-3);
    // Halfway through the fade-out the player must still be running; only the last step stops it
    // and turns looping off.
    EXPECT_TRUE(m_controller->IsPlaying(0));
    Run(0.6f);
    EXPECT_FALSE(m_controller->IsPlaying(0));
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
    EXPECT_FALSE(m_controller->source(0)->loop());
}

// A fade still running must not touch music started after it.
TEST_F(AudioControllerTest, PlayOrStopCancelsTheRunningFade) {
    // A fade time of 0 starts at full volume, so the fade-out after it falls from 1 and is at
    // about 0.7 when the other clip takes over.
    m_controller->PlayFadeIn("Hub", 0.0f, /*loop=*/true, 0);
    m_controller->StopFadeOut(1.0f, 0);
    Run(0.3f);
    m_controller->PlayFadeIn("Title", 0.5f, /*loop=*/true, 0);
    // Long enough for the cancelled fade-out to have finished as well. Had it survived, it would
    // have stopped the new clip by now.
    Run(2.0f);
    EXPECT_TRUE(m_controller->IsPlaying(0));
    EXPECT_EQ(m_controller->source(0)->clip(), m_other);
    EXPECT_FLOAT_EQ(Volume(), 1.0f);

    m_controller->StopFadeOut(1.0f, 0);
    Run(0.3f);
    // Play turns looping off, so the clip itself has to last longer than the 2 s that follow.
    m_controller->Play("Hub", 0);
    Run(2.0f);
    EXPECT_TRUE(m_controller->IsPlaying(0));
    EXPECT_FLOAT_EQ(Volume(), 1.0f);

    // A fade-in cut by a stop does not raise the stopped player again.
    m_controller->PlayFadeIn("Hub", 1.0f, /*loop=*/true, 0);
    Run(0.3f);
    m_controller->Stop(0);
    Run(1.0f);
    EXPECT_FALSE(m_controller->IsPlaying(0));
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
}

TEST_F(AudioControllerTest, FadeOutDuringFadeInFallsFromWhereItIs) {
    m_controller->PlayFadeIn("Hub", 1.0f, /*loop=*/true, 0);
    Run(0.4f);
    m_controller->StopFadeOut(1.0f, 0);
    Run(0.5f);
    // The fade-in had reached 0.4, and half of a 1 s fade-out leaves 0.4 * 0.5 = 0.2. A fall from
    // full volume would read 0.5 here.
    EXPECT_NEAR(Volume(), 0.2f, 1e-3);
    Run(0.6f);
    EXPECT_FALSE(m_controller->IsPlaying(0));
}

TEST_F(AudioControllerTest, NonPositiveFadeTimesActAtOnce) {
    for (float time : {0.0f, -1.0f}) {
        // Zero and negative times both skip the fade slot, so the results are checked without
        // running a frame.
        m_controller->PlayFadeIn("Hub", time, /*loop=*/false, 0);
        EXPECT_FLOAT_EQ(Volume(), 1.0f) << time;
        EXPECT_FALSE(m_controller->IsFading(0));
        m_controller->StopFadeOut(time, 0);
        EXPECT_FALSE(m_controller->IsPlaying(0)) << time;
        EXPECT_FLOAT_EQ(Volume(), 0.0f);
    }
}

TEST_F(AudioControllerTest, ChannelsAreIndependent) {
    m_controller->PlayFadeIn("Hub", 1.0f, /*loop=*/true, 0);
    m_controller->Play("Title", 1);
    // The fade-in has had no frame yet, so this fade-out starts from level 0. It still takes its
    // 0.5 s before the player stops, because the end is decided by time and not by volume.
    m_controller->StopFadeOut(0.5f, 0);
    Run(1.0f);
    EXPECT_FALSE(m_controller->IsPlaying(0));
    EXPECT_TRUE(m_controller->IsPlaying(1));
    EXPECT_FLOAT_EQ(Volume(1), 1.0f);
}

TEST_F(AudioControllerTest, MissingKeysAndChannelsAreLoggedAndPlayNothing) {
    base::CapturingLogSink log;
    m_controller->Play("Missing", 0);
    m_controller->PlayFadeIn("Missing", 1.0f, /*loop=*/true, 1);
    // One warning for each of the two calls: the key lookup logs, and the player is never reached.
    EXPECT_EQ(log.Count("Not Found AudioClip - key = Missing", base::Log::Level::Warning), 2u);
    EXPECT_FALSE(m_controller->IsPlaying(0));
    EXPECT_FALSE(m_controller->IsPlaying(1));

    // With two players the valid channels are 0 and 1, so these are the nearest numbers outside on
    // either side.
    for (int channel : {-1, 2}) {
        m_controller->Play("Hub", channel);
        m_controller->StopFadeOut(1.0f, channel);
        EXPECT_FALSE(m_controller->IsPlaying(channel));
    }
    EXPECT_TRUE(log.Contains("on channel 2 of 'BGMVolume'", base::Log::Level::Warning));
    // Frames after the rejected calls must pass without trouble, as no fade was stored for them.
    Run(1.0f);
}

TEST(AudioClipContainerTest, KeepsTheFirstClipOfARepeatedKey) {
    base::CapturingLogSink log;
    // Add and Contains go by the key alone, so null clips are enough here.
    AudioClipContainer clips({{"Click", nullptr}, {"Click", nullptr}});
    EXPECT_TRUE(clips.Contains("Click"));
    EXPECT_TRUE(log.Contains("duplicated - key = Click", base::Log::Level::Warning));
}

}  // namespace
}  // namespace game
