#pragma once

#include <array>
#include <string>
#include <vector>

#include "novel/SoundSink.h"

namespace novel {

// Writes every call down as a line ("Play Music bgm/a.ogg loop fade=1", "Stop Voice fade=0",
// "Volume Music 0.5"). Nothing is ever playing unless a test says so.
class RecordingSoundSink : public SoundSink {
public:
    void Play(Channel channel, const std::string& file, bool loop, float fadeSeconds) override;
    void Stop(Channel channel, float fadeSeconds) override;
    void SetVolume(Channel channel, float volume) override;
    bool IsPlaying(Channel channel) const override;

    void SetPlaying(Channel channel, bool playing);
    const std::vector<std::string>& calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }
    float volume(Channel channel) const { return m_volumes[static_cast<size_t>(channel)]; }

private:
    std::vector<std::string> m_calls;
    std::array<bool, static_cast<size_t>(Channel::Num)> m_playing{};
    std::array<float, static_cast<size_t>(Channel::Num)> m_volumes{1, 1, 1, 1};
};

}  // namespace novel
