#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "novel/SoundSink.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

namespace novel {
class AssetFileManager;
}

namespace novel::ui {

// The scenario's sounds played through the engine's mixer: music into the "BGM" group, sound
// effects into "SE", ambience into "Ambience" and voices into "Voice", so the game's sound
// options (the groups' volume parameters) apply on top of the scenario's own volumes. Clips load
// through the asset-file manager and are kept for the scene. A new music or ambience fades the
// old one out while it fades in; sound effects overlap; a new voice cuts the old one.
// Borrows the mixer and the asset files; both must outlive the sink.
class MixerSoundSink final : public SoundSink {
public:
    MixerSoundSink(engine::AudioMixer& mixer, AssetFileManager& assets);
    ~MixerSoundSink() override;
    MixerSoundSink(const MixerSoundSink&) = delete;
    MixerSoundSink& operator=(const MixerSoundSink&) = delete;

    // A file that is missing or cannot be decoded is logged once and stays silent.
    void Play(Channel channel, const std::string& file, bool loop, float fadeSeconds) override;
    void Stop(Channel channel, float fadeSeconds) override;
    void SetVolume(Channel channel, float volume) override;
    bool IsPlaying(Channel channel) const override;

    // Moves fades on and lets go of sounds that ended; once a frame.
    void Update(double deltaSeconds);
    // Whether a sound is fading in or out (the frames must keep coming to move it on).
    bool isFading() const;

    // The mixer group a channel plays into.
    static const char* GroupName(Channel channel);
    // Sounds of the channel still held (playing or fading out), for tests.
    size_t trackCount(Channel channel) const;

    // Sound effects that may sound at once; the oldest gives way.
    static constexpr size_t MaxSoundEffects = 8;

private:
    struct Track {
        std::unique_ptr<engine::AudioSource> source;
        float level = 1.0f;  // fade level 0..1, times the channel volume
        float fadeFrom = 1.0f;
        float fadeTo = 1.0f;
        float fadeRemaining = 0.0f;
        float fadeDuration = 0.0f;
        bool isStopping = false;
    };

    std::shared_ptr<const engine::AudioClip> LoadClip(const std::string& file);
    std::vector<Track>& tracks(Channel channel) { return m_tracks[static_cast<size_t>(channel)]; }
    const std::vector<Track>& tracks(Channel channel) const {
        return m_tracks[static_cast<size_t>(channel)];
    }
    void FadeOut(Track& track, float seconds);
    void ApplyVolume(Channel channel, Track& track) const;

    engine::AudioMixer& m_mixer;
    AssetFileManager& m_assets;
    std::array<engine::AudioMixerGroup*, static_cast<size_t>(Channel::Num)> m_groups{};
    std::array<float, static_cast<size_t>(Channel::Num)> m_volumes{1, 1, 1, 1};
    std::array<std::vector<Track>, static_cast<size_t>(Channel::Num)> m_tracks;
    // Null for a file that failed, so it is reported only once.
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> m_clips;
};

}  // namespace novel::ui
