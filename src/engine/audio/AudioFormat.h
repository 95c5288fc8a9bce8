#pragma once

#include <cstddef>
#include <span>

#include "base/Result.h"

namespace engine {

// What an encoded sound file holds, read from its headers without decoding the samples.
struct AudioFormat {
    enum class Container { Wave, OggVorbis, OggOpus, Num };
    Container container = Container::Num;
    int sampleRate = 0;
    int channels = 0;
    double lengthSeconds = 0.0;

    // Reads a RIFF/WAVE (PCM or float) or an Ogg Vorbis/Opus stream. Fails with BadData on
    // anything else or on headers that contradict themselves; never reads past the bytes.
    static base::Result<AudioFormat> Probe(std::span<const std::byte> bytes);
};

}  // namespace engine
