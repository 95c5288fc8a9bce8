#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "base/Result.h"

namespace engine {

class AudioMixer;

// A decoded sound, shared by the sources that play it. Clips are made for one mixer, which
// must outlive them.
class AudioClip {
public:
    // Ogg (Vorbis, Opus) or WAVE bytes. Fails with BadData when they cannot be decoded; the
    // name is for log lines.
    static base::Result<std::shared_ptr<AudioClip>> Load(AudioMixer& mixer,
                                                         std::span<const std::byte> bytes,
                                                         std::string name = {});

    const std::string& name() const { return m_name; }
    double lengthSeconds() const { return m_lengthSeconds; }
    // The device's samples; null on the silent device.
    void* samples() const { return m_samples.get(); }

private:
    AudioClip(std::string name, double lengthSeconds, std::shared_ptr<void> samples);

    std::string m_name;
    double m_lengthSeconds;
    std::shared_ptr<void> m_samples;
};

}  // namespace engine
