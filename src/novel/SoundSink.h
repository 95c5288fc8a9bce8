#pragma once

#include <string>

namespace novel {

// Where the scenario's sounds go. The game plugs the engine's audio in; tests and the headless
// driver use a RecordingSoundSink. File names are asset paths as the sheets write them.
class SoundSink {
public:
    enum class Channel { Music, SoundEffect, Ambience, Voice, Num };

    virtual ~SoundSink() = default;
    virtual void Play(Channel channel, const std::string& file, bool loop, float fadeSeconds) = 0;
    virtual void Stop(Channel channel, float fadeSeconds) = 0;
    // 0 (silent) to 1 (full).
    virtual void SetVolume(Channel channel, float volume) = 0;
    // Auto advance waits for the voice of the page to end.
    virtual bool IsPlaying(Channel channel) const = 0;

    static const char* ChannelName(Channel channel);
};

}  // namespace novel
