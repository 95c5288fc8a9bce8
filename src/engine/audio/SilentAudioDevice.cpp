/*
 * Simulates playback without sound. Decode takes a clip's length from its header and returns no
 * samples; Play claims the first idle channel, and Update adds time until a sound that does not
 * loop reaches its length. A voice names a channel and a generation drawn from one counter for the
 * whole device, so it stops matching once the channel is reused.
 */
#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioFormat.h"

namespace engine {
namespace {

// Keeps what a real device would: which channels play, for how long, whether they loop. Time
// moves only through Update, so tests step it exactly.
class SilentAudioDevice : public AudioDevice {
public:
    explicit SilentAudioDevice(int channels) : m_channels(static_cast<size_t>(channels)) {}

    bool isSilent() const override { return true; }

    base::Result<Decoded> Decode(std::span<const std::byte> bytes) override {
        base::Result<AudioFormat> format = AudioFormat::Probe(bytes);
        if (!format) return format.error();
        return Decoded{nullptr, format->lengthSeconds};
    }

    Voice Play(const AudioClip& clip, bool loop, float, float pitch) override {
        auto free = std::find_if(m_channels.begin(), m_channels.end(),
                                 [](const Channel& c) { return !c.playing; });
        if (free == m_channels.end()) return {};
        *free = {clip.lengthSeconds(), 0.0, loop, std::max(pitch, 0.0f), true, ++m_generation};
        return {static_cast<int>(free - m_channels.begin()), m_generation};
    }

    void Stop(Voice voice) override {
        if (Channel* channel = Find(voice)) channel->playing = false;
    }

    void SetVolume(Voice, float) override {}

    bool IsPlaying(Voice voice) const override {
        const Channel* channel = const_cast<SilentAudioDevice*>(this)->Find(voice);
        return channel && channel->playing;
    }

    void SetPaused(bool paused) override { m_paused = paused; }

    void Update(double deltaSeconds) override {
        // Time that passes during a pause is dropped, not made up on resume.
        if (m_paused) return;
        for (Channel& channel : m_channels) {
            if (!channel.playing) continue;
            // At pitch 2, 0.26 s adds 0.52 s and ends a 0.5 s clip. At pitch 0 a sound holds its
            // channel until it is stopped.
            channel.elapsed += deltaSeconds * channel.pitch;
            if (!channel.loop && channel.elapsed >= channel.length) channel.playing = false;
        }
    }

private:
    struct Channel {
        double length = 0.0;
        double elapsed = 0.0;
        bool loop = false;
        float pitch = 1.0f;
        bool playing = false;
        std::uint64_t generation = 0;
    };

    // Gives null for an index out of range or a channel that was reused. A channel whose sound has
    // ended is still found, which is why IsPlaying checks the flag as well.
    Channel* Find(Voice voice) {
        if (voice.channel < 0 || static_cast<size_t>(voice.channel) >= m_channels.size()) {
            return nullptr;
        }
        Channel& channel = m_channels[voice.channel];
        return channel.generation == voice.generation ? &channel : nullptr;
    }

    std::vector<Channel> m_channels;
    std::uint64_t m_generation = 0;
    bool m_paused = false;
};

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::CreateSilent(int channels) {
    return std::make_unique<SilentAudioDevice>(std::max(channels, 1));
}

}  // namespace engine
