#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace engine {

class AudioDevice;
class AudioSource;

// A named bus that sources play into. Its volume is a decibel parameter of the mixer; a
// group's loudness is its own volume times its parents'.
class AudioMixerGroup {
public:
    const std::string& name() const { return m_name; }
    const std::string& volumeParameter() const { return m_parameter; }
    const AudioMixerGroup* parent() const { return m_parent; }
    float decibels() const { return m_decibels; }

private:
    friend class AudioMixer;
    std::string m_name;
    std::string m_parameter;
    AudioMixerGroup* m_parent = nullptr;
    float m_decibels = 0.0f;
};

// The sound output: the device (SDL_mixer, or silent when there is no sound device), the
// groups and their volume parameters, and the sources playing into them. Outlives every clip
// and source made with it. Not copyable.
class AudioMixer {
public:
    static constexpr float MinDecibels = -80.0f;  // silent
    static constexpr float MaxDecibels = 20.0f;

    enum class DeviceChoice {
        Auto,    // the sound device; silent under SDL_AUDIODRIVER=dummy or when none opens
        Silent,  // never opens a device
        Mixer,   // the sound device or an error
        Num
    };

    struct GroupSettings {
        std::string name;
        std::string parent;           // empty: a top-level group
        std::string volumeParameter;  // the name SetFloat takes
    };

    struct Options {
        DeviceChoice device = DeviceChoice::Auto;
        std::vector<GroupSettings> groups = DefaultGroups();
        int channels = 32;  // sounds that can play at once
    };

    // "Master" with "BGM", "SE", "Voice" and "Ambience" under it; parameters are the group
    // name followed by "Volume" ("MasterVolume", "BGMVolume", …).
    static std::vector<GroupSettings> DefaultGroups();

    // Fails with InvalidArgument on repeated group or parameter names or an unknown parent,
    // and with Unsupported when DeviceChoice::Mixer finds no device.
    static base::Result<std::unique_ptr<AudioMixer>> Create(const Options& options);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // -80 dB and below is silence; 0 dB is unity.
    static float DecibelsToLinear(float decibels);
    static float LinearToDecibels(float linear);

    // Sets a group's volume parameter, clamped to MinDecibels..MaxDecibels. False (and a
    // warning) for an unknown parameter.
    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;
    AudioMixerGroup* FindGroup(std::string_view name);
    // Linear gain of the group including its parents; 1 for no group.
    float GroupGain(const AudioMixerGroup* group) const;

    // Advances time: the silent device ends sounds that have run their length.
    void Update(double deltaSeconds);
    bool isSilent() const;

    // Every sound holds where it is until Resume; Update then moves no time. Sounds started
    // while paused begin on Resume.
    void Pause();
    void Resume();
    bool isPaused() const { return m_paused; }

private:
    friend class AudioClip;
    friend class AudioSource;

    explicit AudioMixer(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *m_device; }
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void ApplyVolumes();

    std::unique_ptr<AudioDevice> m_device;
    std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;
    std::vector<AudioSource*> m_sources;
    bool m_paused = false;
};

}  // namespace engine
