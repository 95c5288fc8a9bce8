#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/audio/AudioClipContainer.h"

namespace engine {
class AudioMixer;
class AudioSource;
}  // namespace engine

namespace game {

// One sound channel: `useAudioResourceNum` players ("channels" 0 … n−1) into one mixer group
// whose volume is the mixer parameter `volumeParameterName`. Each player has at most one fade;
// any play, stop or new fade on it cancels the running one. The mixer must outlive it. Times
// are in seconds. A channel out of range is logged and ignored.
class AudioController {
public:
    static constexpr float MinDecibel = -80.0f;
    static constexpr float MaxDecibel = 20.0f;
    static constexpr float MinVolumeRate = 0.0f;
    static constexpr float MaxVolumeRate = 1.0f;
    static constexpr int MinVolume = 0;
    static constexpr int MaxVolume = 10;

    struct Settings {
        std::string volumeParameterName;
        int useAudioResourceNum = 1;
        std::string useAudioMixerGroup;  // empty or unknown: straight to the device
    };

    AudioController(engine::AudioMixer& mixer, Settings settings, AudioClipContainer clips = {});
    ~AudioController();
    AudioController(const AudioController&) = delete;
    AudioController& operator=(const AudioController&) = delete;

    // Volume 1, no looping, the clip from its start. A null clip stops the channel.
    void Play(const AudioClipContainer::Clip& clip, int channel);
    void Play(const std::string& key, int channel);
    // Starts at volume 0 and rises to 1 over timeSeconds; 0 or less plays at volume 1 at once.
    void PlayFadeIn(const AudioClipContainer::Clip& clip, float timeSeconds, bool loop,
                    int channel);
    void PlayFadeIn(const std::string& key, float timeSeconds, bool loop, int channel);
    // Volume 0, no looping, stopped.
    void Stop(int channel);
    // Falls from the current fade level to 0 over timeSeconds, then stops; 0 or less stops at once.
    void StopFadeOut(float timeSeconds, int channel);
    bool IsPlaying(int channel) const;
    bool IsFading(int channel) const;

    // Runs the fades; called once a frame.
    void Update(float deltaSeconds);

    // Sets the group's volume parameter to the decibels of (mute ? 0 : rate).
    void SetCategoryVolume(float rate, bool mute);
    // The rate clamped to 0…1: 0 → −80 dB, otherwise 20·log10(rate).
    static float ConvertVolumeRateToDecibel(float rate);
    // A saved volume 0…10 as a rate.
    static float ConvertVolumeToVolumeRate(int volume);
    // A saved channel setting (volume 0…10 and mute).
    void ReferSetting(int volume, bool mute);

    AudioClipContainer& clips() { return m_clipContainer; }
    // Borrowed; null when out of range.
    engine::AudioSource* source(int channel) const;
    int channelCount() const { return static_cast<int>(m_audioSources.size()); }
    const std::string& volumeParameterName() const { return m_volumeParameterName; }

private:
    enum class FadeDirection { None, In, Out, Num };
    struct FadeState {
        FadeDirection direction = FadeDirection::None;
        float timeSeconds = 0.0f;
        float elapsedSeconds = 0.0f;
        float startLevel = 1.0f;  // a fade-out falls from the level it starts at
    };

    engine::AudioSource* Channel(int channel, const char* action);
    void StopNow(engine::AudioSource& source);

    engine::AudioMixer& m_mixer;
    std::string m_volumeParameterName;
    int m_useAudioResourceNum = 1;
    std::string m_useAudioMixerGroup;
    AudioClipContainer m_clipContainer;
    std::vector<std::unique_ptr<engine::AudioSource>> m_audioSources;
    std::vector<FadeState> m_fades;
};

}  // namespace game
