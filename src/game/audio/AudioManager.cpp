/*
 * Opens the sound output, loads the clip files and builds one controller each for effects, music
 * and voice. Initialize turns the three public settings into controllers through MakeController,
 * so changes to those settings have to come before it. All three controllers play into one shared
 * mixer. Update moves their fades and then the mixer, and OnRelease takes everything down in the
 * reverse order of ownership.
 */
#include "game/audio/AudioManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace game {
namespace {

// Reads the whole file into memory and decodes it from there. A file that cannot be opened and one
// that cannot be decoded both give null, with different warnings.
AudioClipContainer::Clip LoadClip(engine::AudioMixer& mixer, const std::string& file) {
    const std::filesystem::path path =
        std::filesystem::path(engine::Application::streamingAssetsPath()) / "sound" / file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        base::Log::Warning("audio: missing sound " + path.string());
        return nullptr;
    }
    // The extra parentheses keep this from being read as a function declaration.
    const std::vector<char> chars((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    auto clip = engine::AudioClip::Load(
        mixer, std::as_bytes(std::span(chars.data(), chars.size())), file);
    if (!clip) {
        base::Log::Warning("audio: " + path.string() + ": " + clip.error().message);
        return nullptr;
    }
    return *clip;
}

}  // namespace

// Four players let effects overlap. The shutter helper uses channel 2 by default, so the count
// must stay above 2 for it to be heard.
AudioManager::ChannelSettings AudioManager::DefaultSe() {
    return {.controller = {.volumeParameterName = "SEVolume",
                           .useAudioResourceNum = 4,
                           .useAudioMixerGroup = "SE"},
            .clips = {{"Click", "se/click.ogg"},
                      {"NameDecide", "se/name_decide.ogg"},
                      {"Shutter", "se/shutter.ogg"}}};
}

AudioManager::ChannelSettings AudioManager::DefaultBgm() {
    return {.controller = {.volumeParameterName = "BGMVolume",
                           .useAudioResourceNum = 1,
                           .useAudioMixerGroup = "BGM"},
            .clips = {{"Title", "bgm/title.ogg"}, {"Hub", "bgm/hub.ogg"}}};
}

// No named clips, so a lookup by key finds nothing here until clips are added to the container;
// clips can still be played directly.
AudioManager::ChannelSettings AudioManager::DefaultVoice() {
    return {.controller = {.volumeParameterName = "VoiceVolume",
                           .useAudioResourceNum = 1,
                           .useAudioMixerGroup = "Voice"},
            .clips = {}};
}

void AudioManager::Initialize() {
    // A mixer handed in through SetMixer is used as it is, and no device is opened.
    if (!m_mixer) {
        engine::AudioMixer::Options options;
        options.device = engine::AudioMixer::DeviceChoice::Auto;
        auto made = engine::AudioMixer::Create(options);
        if (!made) {
            base::Log::Warning("audio: no sound: " + made.error().message);
            // The three controllers stay null after this, which is why their users test the
            // pointer first.
            return;
        }
        m_mixer = std::move(*made);
    }
    m_seAudioController = MakeController(seSettings);
    m_bgmAudioController = MakeController(bgmSettings);
    m_voiceAudioController = MakeController(voiceSettings);
}

std::unique_ptr<AudioController> AudioManager::MakeController(const ChannelSettings& settings) {
    AudioClipContainer clips;
    for (const ClipFile& file : settings.clips) {
        // A clip that failed to load is not added at all, so Contains answers false for its key
        // instead of finding a null entry.
        if (auto clip = LoadClip(*m_mixer, file.file)) clips.Add({file.key, std::move(clip)});
    }
    return std::make_unique<AudioController>(*m_mixer, settings.controller, std::move(clips));
}

void AudioManager::Update() {
    if (!m_mixer) return;
    // Fades keep going while the game's time is scaled or paused, as music does.
    const float delta = engine::Time::unscaledDeltaTime();
    // The controllers go before the mixer so that the volumes of this frame's fade step are set
    // when the mixer's time moves on.
    for (AudioController* controller : {se(), bgm(), voice()}) {
        if (controller) controller->Update(delta);
    }
    m_mixer->Update(delta);
}

void AudioManager::OnRelease() {
    // The players go before the mixer they play into.
    m_seAudioController.reset();
    m_bgmAudioController.reset();
    m_voiceAudioController.reset();
    // Gives up only this manager's share. A scene still holding the mixer keeps it alive, and
    // Update does nothing from here on.
    m_mixer.reset();
}

}  // namespace game
