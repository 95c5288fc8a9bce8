/*
 * Tests the header probe, the decibel conversions, the mixer's groups and the life of a source, on
 * audio bytes built in memory. Most mixer tests run on the silent device, where time moves only
 * through Update, so they can step to either side of a clip's end without waiting. The last test
 * also opens SDL_mixer on SDL's dummy driver and skips that part where it cannot be opened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace engine {
namespace {

// Low byte first, as both RIFF and Ogg store their numbers: 0x1234 comes out as 34 12. The 32- and
// 64-bit writers are built on this one and keep the same order.
void PutU16(std::vector<std::byte>& out, std::uint32_t v) {
    out.push_back(std::byte(v & 0xFF));
    out.push_back(std::byte((v >> 8) & 0xFF));
}
void PutU32(std::vector<std::byte>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}
void PutU64(std::vector<std::byte>& out, std::uint64_t v) {
    PutU32(out, static_cast<std::uint32_t>(v));
    PutU32(out, static_cast<std::uint32_t>(v >> 32));
}
// Stops at the terminator, so the tag goes out without a null byte.
void PutTag(std::vector<std::byte>& out, const char* tag) {
    for (const char* p = tag; *p; ++p) out.push_back(std::byte(*p));
}

// A 16-bit PCM WAVE of a quiet tone.
std::vector<std::byte> Wave(double seconds, int rate = 8000, int channels = 1) {
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    // A frame holds one sample for each channel: 0.5 s at 8000 Hz is 4000 frames, which in stereo
    // at two bytes a sample is 16000 bytes.
    const std::uint32_t dataBytes = frames * channels * 2;
    std::vector<std::byte> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so the 44-byte header counts as 36.
    // Adding a chunk means changing this number as well.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVEfmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * channels * 2);
    PutU16(out, channels * 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::uint32_t i = 0; i < frames * channels; ++i) {
        // Goes through the signed type first, because converting a negative floating-point value
        // straight to an unsigned type is undefined.
        PutU16(out, static_cast<std::uint16_t>(
                        static_cast<std::int16_t>(1000 * std::sin(i * 2 * 3.14159 * 440 / rate))));
    }
    return out;
}

// An Ogg page header with one segment holding `packet`.
void OggPage(std::vector<std::byte>& out, std::uint64_t granule,
             const std::vector<std::byte>& packet) {
    PutTag(out, "OggS");
    out.push_back(std::byte(0));
    out.push_back(std::byte(0));
    PutU64(out, granule);
    PutU32(out, 0x1234);  // serial
    PutU32(out, 0);       // sequence
    PutU32(out, 0);       // CRC (not checked by the probe)
    out.push_back(std::byte(1));
    // One length byte describes the whole packet, so it must stay below 255 bytes; in Ogg a value
    // of 255 says that the packet goes on in the next segment.
    out.push_back(std::byte(packet.size()));
    out.insert(out.end(), packet.begin(), packet.end());
}

// The headers of an Ogg Vorbis stream of `samples` samples at 44.1 kHz, stereo.
std::vector<std::byte> OggVorbisHeaders(std::uint64_t samples) {
    std::vector<std::byte> id;
    id.push_back(std::byte(1));
    PutTag(id, "vorbis");
    PutU32(id, 0);
    id.push_back(std::byte(2));
    PutU32(id, 44100);
    for (int i = 0; i < 13; ++i) id.push_back(std::byte(0));
    std::vector<std::byte> out;
    OggPage(out, 0, id);
    // The granule position of this page carries the sample count, while the payload is filler and
    // not decodable Vorbis. It is enough for reading headers, not for playing.
    OggPage(out, samples, std::vector<std::byte>(20, std::byte(0x55)));
    return out;
}

TEST(AudioFormatTest, ReadsLengthsFromHeaders) {
    // Stereo on purpose: 16000 data bytes at 32000 bytes a second are 0.5 s, and a probe that
    // forgot the channels would report 1 s.
    auto wave = AudioFormat::Probe(Wave(0.5, 8000, 2));
    ASSERT_TRUE(wave.ok()) << wave.error().message;
    EXPECT_EQ(wave->container, AudioFormat::Container::Wave);
    EXPECT_EQ(wave->channels, 2);
    EXPECT_DOUBLE_EQ(wave->lengthSeconds, 0.5);

    auto ogg = AudioFormat::Probe(OggVorbisHeaders(88200));
    ASSERT_TRUE(ogg.ok()) << ogg.error().message;
    EXPECT_EQ(ogg->container, AudioFormat::Container::OggVorbis);
    EXPECT_EQ(ogg->sampleRate, 44100);
    // 88200 samples at 44100 Hz. The granule position counts samples per channel, so the two
    // channels do not halve the length.
    EXPECT_DOUBLE_EQ(ogg->lengthSeconds, 2.0);
}

class CorruptAudioTest : public testing::TestWithParam<std::vector<std::byte>> {};

TEST_P(CorruptAudioTest, IsBadData) {
    auto format = AudioFormat::Probe(GetParam());
    // Must be an ASSERT: reading the error of a successful result below would make no sense.
    ASSERT_FALSE(format.ok());
    EXPECT_EQ(format.error().code, base::Error::Code::BadData);
}

// Cuts a copy and leaves the size fields as they were, so the headers promise more bytes than are
// there.
std::vector<std::byte> Truncated(std::vector<std::byte> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

std::vector<std::byte> ZeroRate() {
    auto bytes = Wave(0.1);
    // The sample rate in the header that Wave writes: 12 bytes of RIFF preamble, 8 of chunk tag
    // and size, then 2 of format and 2 of channels come before it. The rest of the file stays well
    // formed.
    bytes[24] = bytes[25] = bytes[26] = bytes[27] = std::byte(0);
    return bytes;
}

// The cuts fall on chosen spots: the fmt body spans bytes 20 to 35, so 30 ends within it, and 12
// ends right after the WAVE tag. An Ogg page header has 27 fixed bytes, so 20 stops short of the
// segment count. The last case has neither container's tag.
INSTANTIATE_TEST_SUITE_P(Cases, CorruptAudioTest,
                         testing::Values(std::vector<std::byte>{},
                                         Truncated(Wave(0.1), 30),  // inside fmt
                                         Truncated(Wave(0.1), 12),  // no chunks
                                         ZeroRate(),
                                         Truncated(OggVorbisHeaders(10), 20),  // short page
                                         std::vector<std::byte>(64, std::byte(7))));

TEST(AudioMixerTest, ConvertsDecibels) {
    EXPECT_FLOAT_EQ(AudioMixer::DecibelsToLinear(0), 1.0f);
    // The scale is 10^(dB/20), which would give 0.0001 here, but -80 dB is the floor and means
    // full silence. The way back therefore maps 0 to -80 and not to minus infinity.
    EXPECT_FLOAT_EQ(AudioMixer::DecibelsToLinear(-80), 0.0f);
    EXPECT_FLOAT_EQ(AudioMixer::DecibelsToLinear(-200), 0.0f);
    EXPECT_NEAR(AudioMixer::DecibelsToLinear(-6.0206f), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(AudioMixer::DecibelsToLinear(20), 10.0f);
    EXPECT_NEAR(AudioMixer::LinearToDecibels(0.5f), -6.0206f, 1e-3f);
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibels(0), -80.0f);
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibels(1), 0.0f);
}

class SilentMixerTest : public testing::Test {
protected:
    void SetUp() override {
        AudioMixer::Options options;
        options.device = AudioMixer::DeviceChoice::Silent;
        // BusyChannelsAndMissingClipsDoNotPlay depends on this number: four sources fill the
        // device and the fifth finds no room.
        options.channels = 4;
        m_mixer = std::move(AudioMixer::Create(options)).value();
        m_clip = std::move(AudioClip::Load(*m_mixer, Wave(0.5), "tone")).value();
    }
    // Declared before the clip, so that the clip is released first and the mixer after it.
    std::unique_ptr<AudioMixer> m_mixer;
    std::shared_ptr<AudioClip> m_clip;
};

TEST_F(SilentMixerTest, GroupVolumesAreDecibelParameters) {
    base::CapturingLogSink log;
    EXPECT_TRUE(m_mixer->isSilent());
    ASSERT_NE(m_mixer->FindGroup("Ambience"), nullptr);
    EXPECT_TRUE(m_mixer->SetFloat("MasterVolume", -6.0206f));
    EXPECT_TRUE(m_mixer->SetFloat("BGMVolume", -6.0206f));
    // Gains multiply down the tree: half from BGM times half from Master is 0.25. SE below has
    // only Master's half, which shows that BGM's setting does not leak into its neighbour.
    EXPECT_NEAR(m_mixer->GroupGain(m_mixer->FindGroup("BGM")), 0.25f, 1e-4f);
    EXPECT_NEAR(m_mixer->GroupGain(m_mixer->FindGroup("SE")), 0.5f, 1e-4f);
    EXPECT_TRUE(m_mixer->SetFloat("SEVolume", -300));
    // The parameter itself is clamped when set, so reading it back gives the floor and not -300.
    EXPECT_EQ(m_mixer->GetFloat("SEVolume"), -80.0f);
    EXPECT_FLOAT_EQ(m_mixer->GroupGain(m_mixer->FindGroup("SE")), 0.0f);
    EXPECT_FALSE(m_mixer->SetFloat("NoSuchVolume", 0));
    EXPECT_TRUE(log.Contains("NoSuchVolume", base::Log::Level::Warning));
    EXPECT_FALSE(m_mixer->GetFloat("NoSuchVolume").has_value());
}

TEST_F(SilentMixerTest, NonLoopingSourceStopsAfterItsClip) {
    AudioSource source(*m_mixer, m_mixer->FindGroup("SE"));
    source.SetClip(m_clip);
    EXPECT_DOUBLE_EQ(m_clip->lengthSeconds(), 0.5);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    m_mixer->Update(0.3);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 0.3);
    m_mixer->Update(0.25);
    EXPECT_FALSE(source.isPlaying());
    // The two steps add up to 0.55 s, and the clock is held at the clip's length. It would stay at
    // 0.3 if the device ended the voice before the source was advanced.
    EXPECT_DOUBLE_EQ(source.time(), 0.5);

    // Play again starts over; pitch 2 runs through in half the time.
    source.SetPitch(2.0f);
    source.Play();
    // At pitch 2 this covers 0.4 s of the clip; the next step brings it to 0.52 s, past the end.
    m_mixer->Update(0.2);
    EXPECT_TRUE(source.isPlaying());
    m_mixer->Update(0.06);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentMixerTest, LoopingSourcePlaysUntilStopped) {
    AudioSource source(*m_mixer, m_mixer->FindGroup("BGM"));
    source.SetClip(m_clip);
    source.SetLoop(true);
    source.Play();
    // Each step is longer than two rounds of the clip, so wrapping has to cope with more than one
    // pass in a single Update.
    for (int i = 0; i < 10; ++i) m_mixer->Update(1.05);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), std::fmod(10.5, 0.5), 1e-9);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // Time that passes after Stop must not bring the voice back.
    m_mixer->Update(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentMixerTest, PausedMixerHoldsTime) {
    AudioSource source(*m_mixer, m_mixer->FindGroup("Voice"));
    source.SetClip(m_clip);
    source.Play();
    m_mixer->Update(0.2);
    m_mixer->Pause();
    // Both clocks have to ignore this step: the device's, or the sound would have ended, and the
    // source's, or time() would have moved.
    m_mixer->Update(13 * 3600.0);  // a long time in the background
    EXPECT_TRUE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 0.2);
    m_mixer->Resume();
    // Counts on from 0.2 s to 0.55 s, past the end of the clip.
    m_mixer->Update(0.35);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentMixerTest, BusyChannelsAndMissingClipsDoNotPlay) {
    base::CapturingLogSink log;
    AudioSource empty(*m_mixer);
    empty.Play();
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_TRUE(log.Contains("without a clip", base::Log::Level::Warning));

    std::vector<std::unique_ptr<AudioSource>> sources;
    for (int i = 0; i < 5; ++i) {
        sources.push_back(std::make_unique<AudioSource>(*m_mixer));
        sources.back()->SetClip(m_clip);
        sources.back()->Play();
    }
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(sources[i]->isPlaying()) << i;
    EXPECT_FALSE(sources[4]->isPlaying());
    EXPECT_TRUE(log.Contains("no free channel", base::Log::Level::Warning));

    // A freed channel goes to the next sound without the old source claiming it.
    sources[0].reset();
    sources[4]->Play();
    EXPECT_TRUE(sources[4]->isPlaying());
    // The channel freed here is the only idle one, so the late source gets it. Stop also cleared
    // the voice of sources[1], which therefore cannot report the newer sound as its own.
    sources[1]->Stop();
    AudioSource late(*m_mixer);
    late.SetClip(m_clip);
    late.Play();
    EXPECT_TRUE(late.isPlaying());
    EXPECT_FALSE(sources[1]->isPlaying());
}

TEST_F(SilentMixerTest, RejectsUndecodableClips) {
    const std::string junk = "definitely not audio";
    auto clip = AudioClip::Load(*m_mixer, std::as_bytes(std::span(junk)), "junk.ogg");
    ASSERT_FALSE(clip.ok());
    EXPECT_EQ(clip.error().code, base::Error::Code::BadData);
    // The name given to Load has to appear in the message, so that a log tells which clip was bad.
    EXPECT_NE(clip.error().message.find("junk.ogg"), std::string::npos);
}

TEST(AudioMixerCreateTest, RejectsBadGroupSettings) {
    AudioMixer::Options options;
    options.device = AudioMixer::DeviceChoice::Silent;
    // Each rejected set breaks one rule: here two groups share a name, next a parent is listed
    // after its child, and then two groups share a volume parameter.
    options.groups = {{"Master", "", "MasterVolume"}, {"Master", "", "Other"}};
    EXPECT_FALSE(AudioMixer::Create(options).ok());
    options.groups = {{"Music", "Master", "MusicVolume"}, {"Master", "", "MasterVolume"}};
    EXPECT_FALSE(AudioMixer::Create(options).ok());
    options.groups = {{"A", "", "Volume"}, {"B", "", "Volume"}};
    EXPECT_FALSE(AudioMixer::Create(options).ok());
    // Accepted: the parent comes first, and a group may leave its parameter name empty.
    options.groups = {{"Music", "", "MusicVolume"}, {"Jingles", "Music", ""}};
    auto mixer = AudioMixer::Create(options);
    ASSERT_TRUE(mixer.ok());
    EXPECT_EQ((*mixer)->FindGroup("Jingles")->parent(), (*mixer)->FindGroup("Music"));
}

TEST(AudioMixerCreateTest, DummyDriverMeansSilentUnlessTheMixerIsAskedFor) {
    // Has to be set before Create, and it stays set for the rest of the process, so tests that run
    // later see it too.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer::Options options;
    auto automatic = AudioMixer::Create(options);
    ASSERT_TRUE(automatic.ok());
    EXPECT_TRUE((*automatic)->isSilent());

    // SDL_mixer itself runs on SDL's dummy driver: decoding and channels are real.
    options.device = AudioMixer::DeviceChoice::Mixer;
    auto mixer = AudioMixer::Create(options);
    if (!mixer.ok()) GTEST_SKIP() << mixer.error().message;
    EXPECT_FALSE((*mixer)->isSilent());
    auto clip = AudioClip::Load(**mixer, Wave(2.0), "tone");
    ASSERT_TRUE(clip.ok()) << clip.error().message;
    // Decoding converts the 8000 Hz wave to the output format, so the length may be off by a few
    // samples.
    EXPECT_NEAR((*clip)->lengthSeconds(), 2.0, 0.01);
    {
        // The inner scope ends the source while the mixer is alive, because its destructor calls
        // into the mixer.
        AudioSource source(**mixer, (*mixer)->FindGroup("Voice"));
        source.SetClip(*clip);
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        (*mixer)->SetFloat("VoiceVolume", -12);
        source.Stop();
        EXPECT_FALSE(source.isPlaying());
    }
    const std::string junk = "not audio";
    EXPECT_FALSE(AudioClip::Load(**mixer, std::as_bytes(std::span(junk))).ok());
    clip->reset();
}

}  // namespace
}  // namespace engine
