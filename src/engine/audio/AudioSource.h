#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioClip;
class AudioMixer;
class AudioMixerGroup;

// One player: a clip, looping, volume and pitch, into a mixer group. Its loudness is its
// volume times the group's gain. The mixer must outlive it; destroying it stops its sound.
// Not copyable.
class AudioSource {
public:
    // output may be null (straight to the device); it must belong to the mixer.
    explicit AudioSource(AudioMixer& mixer, AudioMixerGroup* output = nullptr);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }
    // Read by Play; a change reaches a playing sound at its next Play.
    void SetLoop(bool loop) { m_loop = loop; }
    bool loop() const { return m_loop; }
    // 0..1, applied at once.
    void SetVolume(float volume);
    float volume() const { return m_volume; }
    // Playback speed; the silent device keeps time by it, SDL_mixer cannot change it.
    void SetPitch(float pitch) { m_pitch = pitch; }
    float pitch() const { return m_pitch; }
    void SetOutput(AudioMixerGroup* output);
    AudioMixerGroup* output() const { return m_output; }

    // Plays the clip from its start, stopping what this source played before. Without a
    // clip it logs a warning and does nothing.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip (wrapping when looping), as kept by the mixer's Update.
    double time() const { return m_time; }

private:
    friend class AudioMixer;
    void ApplyVolume();
    void Advance(double deltaSeconds);

    AudioMixer& m_mixer;
    AudioMixerGroup* m_output;
    std::shared_ptr<const AudioClip> m_clip;
    bool m_loop = false;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    AudioDevice::Voice m_voice;
    double m_time = 0.0;
};

}  // namespace engine
