/*
 * Turns each sound call into a line of text that can be compared later. The playing flags are
 * separate from the log: Play and Stop leave them alone, and only SetPlaying changes what
 * IsPlaying answers.
 */
#include "novel/RecordingSoundSink.h"

#include <cstdio>

namespace novel {

namespace {

// "%g" drops trailing zeros, so 1.0f is written as "1" and 0.5f as "0.5", which keeps the expected
// lines short.
std::string Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

}  // namespace

// Num is a count, not a channel, and gives "?". With no default case, compilers can warn when a
// new channel is not handled here.
const char* SoundSink::ChannelName(Channel channel) {
    switch (channel) {
        case Channel::Music:
            return "Music";
        case Channel::SoundEffect:
            return "SoundEffect";
        case Channel::Ambience:
            return "Ambience";
        case Channel::Voice:
            return "Voice";
        case Channel::Num:
            break;
    }
    return "?";
}

void RecordingSoundSink::Play(Channel channel, const std::string& file, bool loop,
                              float fadeSeconds) {
    m_calls.push_back(std::string("Play ") + ChannelName(channel) + " " + file +
                      (loop ? " loop" : "") + " fade=" + Number(fadeSeconds));
}

void RecordingSoundSink::Stop(Channel channel, float fadeSeconds) {
    m_calls.push_back(std::string("Stop ") + ChannelName(channel) + " fade=" + Number(fadeSeconds));
}

void RecordingSoundSink::SetVolume(Channel channel, float volume) {
    // Kept beside the log line so that volume() can return the latest value even after ClearCalls.
    m_volumes[static_cast<size_t>(channel)] = volume;
    m_calls.push_back(std::string("Volume ") + ChannelName(channel) + " " + Number(volume));
}

bool RecordingSoundSink::IsPlaying(Channel channel) const {
    return m_playing[static_cast<size_t>(channel)];
}

void RecordingSoundSink::SetPlaying(Channel channel, bool playing) {
    m_playing[static_cast<size_t>(channel)] = playing;
}

}  // namespace novel
