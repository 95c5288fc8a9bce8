#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/External/SingletonComponent.h"
#include "game/audio/AudioController.h"

namespace engine {
class AudioMixer;
}  // namespace engine

namespace game {

// The game's sound output and its three channels, on the system scene. It opens the sound
// device when it initialises (silent without one) and loads the named clips from the content's
// "sound" folder; a missing or broken file is logged and its key left out. It runs the fades
// and the mixer's time once a frame.
class AudioManager : public External::SingletonComponent<AudioManager> {
public:
    struct ClipFile {
        std::string key;
        std::string file;  // under <content>/sound
    };
    struct ChannelSettings {
        AudioController::Settings controller;
        std::vector<ClipFile> clips;
    };
    // Read when the manager initialises; the defaults are the game's.
    ChannelSettings seSettings = DefaultSe();
    ChannelSettings bgmSettings = DefaultBgm();
    ChannelSettings voiceSettings = DefaultVoice();

    static ChannelSettings DefaultSe();
    static ChannelSettings DefaultBgm();
    static ChannelSettings DefaultVoice();

    // Null until initialised, or when no mixer could be made at all.
    AudioController* se() { return m_seAudioController.get(); }
    AudioController* bgm() { return m_bgmAudioController.get(); }
    AudioController* voice() { return m_voiceAudioController.get(); }
    // Shared with scenes that play their own sounds into the same output (the story).
    const std::shared_ptr<engine::AudioMixer>& mixer() const { return m_mixer; }

    // Uses the given mixer (shared with its maker) instead of opening one; before initialising.
    void SetMixer(std::shared_ptr<engine::AudioMixer> mixer) { m_mixer = std::move(mixer); }

protected:
    void Initialize() override;
    void Update() override;
    void OnRelease() override;

private:
    std::unique_ptr<AudioController> MakeController(const ChannelSettings& settings);

    std::shared_ptr<engine::AudioMixer> m_mixer;
    std::unique_ptr<AudioController> m_seAudioController;
    std::unique_ptr<AudioController> m_bgmAudioController;
    std::unique_ptr<AudioController> m_voiceAudioController;
};

}  // namespace game
