/*
 * Tests the sink against a real mixer on the silent device and short WAVE files written to a
 * temporary folder. The fixture builds the folder, mixer, asset files and sink in that order, and
 * Run steps the mixer and the sink through time together. The tests then look at which tracks are
 * still held, which count as playing and what was logged.
 */
#include "novel/ui/MixerSoundSink.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>

#include "base/Log.h"
#include "engine/audio/AudioMixer.h"
#include "novel/FolderAssetFileManager.h"

namespace novel::ui {
namespace {

using Channel = SoundSink::Channel;

// A folder of silent mono 8 kHz WAVE files of the given lengths.
class SoundFolder {
public:
    SoundFolder() {
        // The process id and a random number keep test processes that run at the same time out of
        // each other's folders.
        std::random_device random;
        m_path =
            std::filesystem::temp_directory_path() /
            ("tobirune-novel-sound-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        Write("bgm/a.wav", 1.0);
        Write("bgm/b.wav", 1.0);
        Write("se/tap.wav", 0.2);
        Write("voice/one.wav", 0.5);
        Write("voice/two.wav", 0.5);
    }
    ~SoundFolder() {
        // With an error code, a failed removal doesn't throw out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    // Writes a 44-byte header and then zero samples of 16 bits. One second is 8000 samples, so
    // 16000 data bytes, and the RIFF size is 16036 because it leaves out its own first 8 bytes.
    void Write(const std::string& name, double seconds) {
        const std::uint32_t rate = 8000;
        const auto samples = static_cast<std::uint32_t>(rate * seconds);
        const std::uint32_t dataBytes = samples * 2;
        std::string bytes;
        // WAVE numbers are little-endian, so they are put together byte by byte, whatever the
        // machine's own order.
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xff);
        };
        auto u16 = [&](std::uint16_t v) {
            bytes += static_cast<char>(v & 0xff);
            bytes += static_cast<char>(v >> 8);
        };
        bytes += "RIFF";
        u32(36 + dataBytes);
        bytes += "WAVEfmt ";
        u32(16);
        u16(1);  // PCM
        u16(1);  // mono
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        bytes += "data";
        u32(dataBytes);
        bytes.append(dataBytes, '\0');
        std::filesystem::create_directories((m_path / name).parent_path());
        std::ofstream(m_path / name, std::ios::binary) << bytes;
    }

    std::filesystem::path m_path;
};

class MixerSoundSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AudioMixer::Options options;
        options.device = engine::AudioMixer::DeviceChoice::Silent;
        auto mixer = engine::AudioMixer::Create(options);
        ASSERT_TRUE(mixer.ok()) << mixer.error().message;
        m_mixer = std::move(mixer).value();
        m_assets = std::make_unique<FolderAssetFileManager>(m_folder.path());
        m_sink = std::make_unique<MixerSoundSink>(*m_mixer, *m_assets);
    }

    // Steps of 0.05 s let fades pass through levels in between instead of ending in one jump. The
    // mixer goes first, so the sink's clean-up comes after the mixer's step.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) {
            m_mixer->Update(0.05);
            m_sink->Update(0.05);
        }
    }

    // The order matters: members are destroyed from the last to the first, so the sink goes before
    // the mixer and asset files it borrows.
    SoundFolder m_folder;
    std::unique_ptr<engine::AudioMixer> m_mixer;
    std::unique_ptr<FolderAssetFileManager> m_assets;
    std::unique_ptr<MixerSoundSink> m_sink;
};

TEST_F(MixerSoundSinkTest, EachChannelPlaysIntoItsMixerGroup) {
    EXPECT_STREQ(MixerSoundSink::GroupName(Channel::Music), "BGM");
    EXPECT_STREQ(MixerSoundSink::GroupName(Channel::SoundEffect), "SE");
    EXPECT_STREQ(MixerSoundSink::GroupName(Channel::Ambience), "Ambience");
    EXPECT_STREQ(MixerSoundSink::GroupName(Channel::Voice), "Voice");
    // Runs up to Num, so a channel added later is checked against the mixer as well.
    for (int i = 0; i < static_cast<int>(Channel::Num); ++i) {
        EXPECT_NE(m_mixer->FindGroup(MixerSoundSink::GroupName(static_cast<Channel>(i))), nullptr);
    }
}

TEST_F(MixerSoundSinkTest, NewMusicCrossFadesAndLoops) {
    m_sink->Play(Channel::Music, "bgm/a.wav", true, 0.0f);
    Run(2.5);  // longer than the clip: it loops
    EXPECT_TRUE(m_sink->IsPlaying(Channel::Music));
    m_sink->Play(Channel::Music, "bgm/b.wav", true, 1.0f);
    // The old track is still fading out beside the new one. The next run of 1.2 s outlasts the 1 s
    // fade, which leaves one.
    EXPECT_EQ(m_sink->trackCount(Channel::Music), 2u);
    Run(1.2);
    EXPECT_EQ(m_sink->trackCount(Channel::Music), 1u);
    EXPECT_TRUE(m_sink->IsPlaying(Channel::Music));

    m_sink->Stop(Channel::Music, 0.5f);
    EXPECT_FALSE(m_sink->IsPlaying(Channel::Music));  // fading out counts as stopped
    Run(0.7);
    EXPECT_EQ(m_sink->trackCount(Channel::Music), 0u);
}

TEST_F(MixerSoundSinkTest, EffectsOverlapAndEndAVoiceCutsTheOld) {
    m_sink->Play(Channel::SoundEffect, "se/tap.wav", false, 0.0f);
    m_sink->Play(Channel::SoundEffect, "se/tap.wav", false, 0.0f);
    EXPECT_EQ(m_sink->trackCount(Channel::SoundEffect), 2u);
    // With the two above that makes 13 sounds for 8 places, so the five oldest are dropped. No
    // Update runs in between, so the limit in Play alone holds the count down.
    for (size_t i = 0; i < MixerSoundSink::MaxSoundEffects + 3; ++i) {
        m_sink->Play(Channel::SoundEffect, "se/tap.wav", false, 0.0f);
    }
    EXPECT_EQ(m_sink->trackCount(Channel::SoundEffect), MixerSoundSink::MaxSoundEffects);
    Run(0.5);
    EXPECT_EQ(m_sink->trackCount(Channel::SoundEffect), 0u);

    m_sink->Play(Channel::Voice, "voice/one.wav", false, 0.0f);
    m_sink->Play(Channel::Voice, "voice/two.wav", false, 0.0f);
    // Checked without an Update, as Play itself clears the old voice from the list.
    EXPECT_EQ(m_sink->trackCount(Channel::Voice), 1u);
    EXPECT_TRUE(m_sink->IsPlaying(Channel::Voice));
    Run(0.7);
    EXPECT_FALSE(m_sink->IsPlaying(Channel::Voice));
}

TEST_F(MixerSoundSinkTest, AMissingOrBrokenFileStaysSilentAndIsReportedOnce) {
    // The folder exists already because of tap.wav. This file loads but can't be decoded, while
    // the missing one fails earlier, so both ways to fail are covered.
    std::ofstream(m_folder.path() / "se" / "broken.wav") << "not a sound";
    base::CapturingLogSink log;
    for (int i = 0; i < 3; ++i) {
        m_sink->Play(Channel::SoundEffect, "se/missing.wav", false, 0.0f);
        m_sink->Play(Channel::SoundEffect, "se/broken.wav", false, 0.0f);
    }
    EXPECT_EQ(m_sink->trackCount(Channel::SoundEffect), 0u);
    // Three tries each but one warning each, since the failure is remembered by file name.
    EXPECT_EQ(log.Count("se/missing.wav", base::Log::Level::Warning), 1u) << log.Joined();
    EXPECT_EQ(log.Count("se/broken.wav", base::Log::Level::Warning), 1u) << log.Joined();
    // A path out of the asset folder is refused like a missing one.
    m_sink->Play(Channel::Music, "../outside.wav", true, 0.0f);
    EXPECT_FALSE(m_sink->IsPlaying(Channel::Music));
}

}  // namespace
}  // namespace novel::ui
