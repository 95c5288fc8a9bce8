/*
 * Plays one clip at a time on the mixer's device and holds the voice that Play got from it. Play
 * ends the old voice, then starts a new one at the source's volume times its group's gain; later
 * volume and output changes send that product again to the live voice. Advance keeps the source's
 * own clock beside the device's.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

AudioSource::AudioSource(AudioMixer& mixer, AudioMixerGroup* output)
    : m_mixer(mixer), m_output(output) {
    m_mixer.Register(this);
}

AudioSource::~AudioSource() {
    Stop();
    m_mixer.Unregister(this);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // A new clip does not cut what is playing, as with the clip of a playing player.
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // clamp would let NaN through, because both of its comparisons are false for it.
    m_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetOutput(AudioMixerGroup* output) {
    m_output = output;
    ApplyVolume();
}

void AudioSource::Play() {
    Stop();
    if (!m_clip) {
        base::Log::Warning("AudioSource: Play without a clip");
        return;
    }
    m_time = 0.0;
    m_voice =
        m_mixer.device().Play(*m_clip, m_loop, m_volume * m_mixer.GroupGain(m_output), m_pitch);
    if (!m_voice.valid()) base::Log::Warning("AudioSource: no free channel for " + m_clip->name());
}

void AudioSource::Stop() {
    if (m_voice.valid()) m_mixer.device().Stop(m_voice);
    m_voice = {};
}

bool AudioSource::isPlaying() const {
    return m_voice.valid() && m_mixer.device().IsPlaying(m_voice);
}

void AudioSource::ApplyVolume() {
    if (m_voice.valid()) {
        m_mixer.device().SetVolume(m_voice, m_volume * m_mixer.GroupGain(m_output));
    }
}

void AudioSource::Advance(double deltaSeconds) {
    // Once the device has ended the voice nothing is added, so a clip's last step counts only if
    // it arrives here before the device's own Update.
    if (!isPlaying() || !m_clip) return;
    // Matches the silent device, which scales time by pitch and treats negative pitch as 0: at
    // pitch 2, 0.2 s adds 0.4 s.
    const double speed = m_mixer.isSilent() ? std::max(m_pitch, 0.0f) : 1.0;
    m_time += deltaSeconds * speed;
    const double length = m_clip->lengthSeconds();
    if (m_loop && length > 0.0) {
        // fmod by a zero length would give NaN, so an empty looping clip takes the other branch
        // and stays at 0.
        m_time = std::fmod(m_time, length);
    } else {
        m_time = std::min(m_time, length);
    }
}

}  // namespace engine
