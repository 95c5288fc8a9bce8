#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "base/Result.h"

namespace engine {

class AudioClip;

// Where sources play: SDL_mixer on a sound device, or a silent device that only keeps time.
// Used by AudioMixer, AudioClip and AudioSource; game code never sees it.
class AudioDevice {
public:
    // One playing sound. A voice stays valid after it ends; it then reports not playing.
    struct Voice {
        int channel = -1;
        std::uint64_t generation = 0;
        bool valid() const { return channel >= 0; }
    };

    // Samples in the device's format; null when the device needs none.
    struct Decoded {
        std::shared_ptr<void> samples;
        double lengthSeconds = 0.0;
    };

    virtual ~AudioDevice() = default;
    virtual bool isSilent() const = 0;
    virtual base::Result<Decoded> Decode(std::span<const std::byte> bytes) = 0;
    // An invalid voice when every channel is busy.
    virtual Voice Play(const AudioClip& clip, bool loop, float volume, float pitch) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual void Update(double deltaSeconds) = 0;
    // Holds every channel where it is (the application went to the background).
    virtual void SetPaused(bool paused) = 0;

    static std::unique_ptr<AudioDevice> CreateSilent(int channels);
    // Opens the sound device through SDL_mixer. Fails with Unsupported when there is none.
    static base::Result<std::unique_ptr<AudioDevice>> OpenMixer(int channels);
};

}  // namespace engine
