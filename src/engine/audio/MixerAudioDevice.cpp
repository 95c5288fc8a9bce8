/*
 * Plays sound through SDL_mixer, called by way of a table of loaded functions. OpenMixer loads the
 * library, starts SDL audio, opens the output and sets the channel count before it builds the
 * device, whose destructor shuts these down again. Decode turns file bytes into a chunk in the
 * output's format, and Play puts a chunk on a free channel. The voice it returns pairs that
 * channel with a generation, which later calls compare before they touch the channel.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerLibrary.h"

namespace engine {
namespace {

constexpr int Frequency = 48000;
constexpr int OutputChannels = 2;
// Sample frames in one buffer: 1024 at 48000 Hz is about 21 ms. A smaller buffer reacts sooner but
// is easier to starve.
constexpr int ChunkSamples = 1024;

// SDL_mixer on the sound device. Channels are SDL_mixer's; each Play bumps the channel's
// generation so a source whose sound ended never mistakes a newer sound for its own.
// SDL_mixer has no pitch control, so pitch is ignored here.
class MixerAudioDevice : public AudioDevice {
public:
    MixerAudioDevice(const MixerLibrary& mix, int channels)
        : m_mix(mix), m_generations(static_cast<size_t>(channels), 0) {}

    ~MixerAudioDevice() override {
        m_mix.HaltChannel(-1);
        m_mix.CloseAudio();
        m_mix.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool isSilent() const override { return false; }

    base::Result<Decoded> Decode(std::span<const std::byte> bytes) override {
        if (bytes.empty())
            return base::Error::Make(base::Error::Code::BadData, "audio: empty clip data");
        // Wraps the bytes without copying them. The 1 in the next call makes SDL_mixer close this
        // wrapper, on failure too, and the decoded chunk no longer needs the bytes.
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* chunk = m_mix.LoadWAV_RW(source, 1);
        if (!chunk) {
            return base::Error::Make(base::Error::Code::BadData,
                                     std::string("audio: cannot decode clip: ") + SDL_GetError());
        }
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        m_mix.QuerySpec(&frequency, &format, &channels);
        // The chunk is already converted to the opened format, so its length follows from that and
        // not from the file: 48000 Hz, stereo and 16 bits make 192000 bytes a second, and 384000
        // bytes last 2 s.
        const double bytesPerSecond =
            static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
        Decoded decoded;
        decoded.lengthSeconds = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0.0;
        // The deleter holds a copy of the function pointer and not the device, so samples can be
        // freed after the device is gone.
        decoded.samples = std::shared_ptr<void>(chunk, [free = m_mix.FreeChunk](void* samples) {
            free(static_cast<Mix_Chunk*>(samples));
        });
        return decoded;
    }

    Voice Play(const AudioClip& clip, bool loop, float volume, float) override {
        auto* chunk = static_cast<Mix_Chunk*>(clip.samples());
        if (!chunk) return {};
        // The first -1 asks for any free channel; as a loop count, -1 repeats forever and 0 plays
        // once.
        const int channel = m_mix.PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || static_cast<size_t>(channel) >= m_generations.size()) {
            // A channel beyond the table has no generation to track it by, so its sound is ended
            // at once.
            if (channel >= 0) m_mix.HaltChannel(channel);
            return {};
        }
        // A channel keeps the volume of its previous sound, so each new sound has to set its own.
        m_mix.Volume(channel, ToMixerVolume(volume));
        // Pausing all channels does not hold back sounds that start later, so these are paused one
        // by one.
        if (m_paused) m_mix.Pause(channel);
        return {channel, ++m_generations[channel]};
    }

    void Stop(Voice voice) override {
        if (Owns(voice)) {
            m_mix.HaltChannel(voice.channel);
            // Makes every copy of this voice stale, even before the channel is used again.
            ++m_generations[voice.channel];
        }
    }

    void SetVolume(Voice voice, float volume) override {
        if (Owns(voice)) m_mix.Volume(voice.channel, ToMixerVolume(volume));
    }

    bool IsPlaying(Voice voice) const override {
        return Owns(voice) && m_mix.Playing(voice.channel) != 0;
    }

    void Update(double) override {}

    void SetPaused(bool paused) override {
        m_paused = paused;
        if (paused) {
            m_mix.Pause(-1);
        } else {
            m_mix.Resume(-1);
        }
    }

private:
    static int ToMixerVolume(float volume) {
        // Scales to SDL_mixer's 0 to 128, so 0.5 becomes 64. The clamp matters because a negative
        // volume only queries the channel and sets nothing.
        return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
    bool Owns(Voice voice) const {
        return voice.channel >= 0 && static_cast<size_t>(voice.channel) < m_generations.size() &&
               m_generations[voice.channel] == voice.generation;
    }

    const MixerLibrary& m_mix;
    std::vector<std::uint64_t> m_generations;
    bool m_paused = false;
};

}  // namespace

base::Result<std::unique_ptr<AudioDevice>> AudioDevice::OpenMixer(int channels) {
    base::Result<const MixerLibrary*> library = MixerLibrary::Open();
    if (!library) return library.error();
    const MixerLibrary& mix = *library.value();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return base::Error::Make(base::Error::Code::Unsupported,
                                 std::string("audio: cannot start SDL audio: ") + SDL_GetError());
    }
    mix.Init(MIX_INIT_OGG | MIX_INIT_OPUS);
    if (mix.OpenAudio(Frequency, MIX_DEFAULT_FORMAT, OutputChannels, ChunkSamples) != 0) {
        // Built before the cleanup, whose calls could replace SDL's error text.
        base::Error error = base::Error::Make(
            base::Error::Code::Unsupported,
            std::string("audio: cannot open the sound device: ") + SDL_GetError());
        mix.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    channels = std::max(channels, 1);
    // Must match the size of the generation table, which the constructor takes from the same
    // number.
    mix.AllocateChannels(channels);
    return std::unique_ptr<AudioDevice>(new MixerAudioDevice(mix, channels));
}

}  // namespace engine
