/*
 * Plays clips on a fixed set of players and moves their volumes through timed fades. Play, stop
 * and fade calls fetch their player through Channel, which also drops the fade running there, and
 * then set the player up and perhaps store a new fade. Update advances the stored fades, so a fade
 * goes nowhere unless it is called every frame. The saved category volume takes another path: it
 * becomes decibels in a mixer parameter and leaves the players' own volumes alone.
 */
#include "game/audio/AudioController.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace game {

// A negative player count becomes 0, which makes every channel number out of range. An unknown
// group name is only logged, and the players are then created with a null group.
AudioController::AudioController(engine::AudioMixer& mixer, Settings settings,
                                 AudioClipContainer clips)
    : m_mixer(mixer),
      m_volumeParameterName(std::move(settings.volumeParameterName)),
      m_useAudioResourceNum(std::max(settings.useAudioResourceNum, 0)),
      m_useAudioMixerGroup(std::move(settings.useAudioMixerGroup)),
      m_clipContainer(std::move(clips)) {
    engine::AudioMixerGroup* group =
        m_useAudioMixerGroup.empty() ? nullptr : mixer.FindGroup(m_useAudioMixerGroup);
    if (!m_useAudioMixerGroup.empty() && !group) {
        base::Log::Warning("audio: no mixer group '" + m_useAudioMixerGroup + "'");
    }
    for (int i = 0; i < m_useAudioResourceNum; ++i) {
        auto source = std::make_unique<engine::AudioSource>(mixer, group);
        source->SetVolume(1.0f);
        m_audioSources.push_back(std::move(source));
    }
    // One fade slot per player, at the same index. Neither vector changes size afterwards, so a
    // channel number that passes source() is valid for both.
    m_fades.resize(m_audioSources.size());
}

// Defined here because the header only forward-declares AudioSource, and destroying the players
// needs the complete type.
AudioController::~AudioController() = default;

engine::AudioSource* AudioController::source(int channel) const {
    if (channel < 0 || channel >= channelCount()) return nullptr;
    return m_audioSources[static_cast<size_t>(channel)].get();
}

// Besides finding the player, this clears the channel's fade, so callers must store a new fade
// after this call and not before it. Queries use source() instead, which neither logs nor cancels
// anything. The action is only the word used in the warning.
engine::AudioSource* AudioController::Channel(int channel, const char* action) {
    engine::AudioSource* found = source(channel);
    if (!found) {
        base::Log::Warning(std::string("audio: ") + action + " on channel " +
                           std::to_string(channel) + " of '" + m_volumeParameterName +
                           "', which has " + std::to_string(channelCount()));
        return nullptr;
    }
    m_fades[static_cast<size_t>(channel)] = {};
    return found;
}

// Leaves the fade slot alone: the public methods have cleared it through Channel by now, and
// Update clears it after the last step.
void AudioController::StopNow(engine::AudioSource& source) {
    source.SetVolume(0.0f);
    source.SetLoop(false);
    source.Stop();
}

void AudioController::Play(const AudioClipContainer::Clip& clip, int channel) {
    engine::AudioSource* player = Channel(channel, "Play");
    if (!player) return;
    if (!clip) {
        StopNow(*player);
        return;
    }
    player->SetVolume(1.0f);
    player->SetLoop(false);
    player->SetClip(clip);
    player->Play();
}

// An unknown key ends here, before Channel, so the sound and fade already on the channel carry on.
// A null clip given to the other overload stops the channel instead.
void AudioController::Play(const std::string& key, int channel) {
    if (auto clip = m_clipContainer.FindClip(key)) Play(clip, channel);
}

void AudioController::PlayFadeIn(const AudioClipContainer::Clip& clip, float timeSeconds,
                                 bool loop, int channel) {
    engine::AudioSource* player = Channel(channel, "PlayFadeIn");
    if (!player) return;
    if (!clip) {
        StopNow(*player);
        return;
    }
    // Written as a negated comparison so that NaN also counts as no fade time.
    const bool atOnce = !(timeSeconds > 0.0f);
    player->SetVolume(atOnce ? 1.0f : 0.0f);
    player->SetLoop(loop);
    player->SetClip(clip);
    player->Play();
    if (!atOnce) {
        // Stored only with a time above 0, which the division in Update relies on.
        m_fades[static_cast<size_t>(channel)] = {
            .direction = FadeDirection::In, .timeSeconds = timeSeconds};
    }
}

void AudioController::PlayFadeIn(const std::string& key, float timeSeconds, bool loop,
                                 int channel) {
    if (auto clip = m_clipContainer.FindClip(key)) PlayFadeIn(clip, timeSeconds, loop, channel);
}

void AudioController::Stop(int channel) {
    if (engine::AudioSource* player = Channel(channel, "Stop")) StopNow(*player);
}

void AudioController::StopFadeOut(float timeSeconds, int channel) {
    engine::AudioSource* player = Channel(channel, "StopFadeOut");
    if (!player) return;
    // A player that is not playing has nothing to fade, so it gets the full stop at once and no
    // fade is stored.
    if (!(timeSeconds > 0.0f) || !player->isPlaying()) {
        StopNow(*player);
        return;
    }
    // Starting from the present volume avoids a jump. A fade-in caught at 0.4 and faded out over 1
    // s is at 0.4 * (1 - 0.5) = 0.2 after half a second.
    m_fades[static_cast<size_t>(channel)] = {.direction = FadeDirection::Out,
                                             .timeSeconds = timeSeconds,
                                             .startLevel = player->volume()};
}

bool AudioController::IsPlaying(int channel) const {
    engine::AudioSource* player = source(channel);
    return player && player->isPlaying();
}

bool AudioController::IsFading(int channel) const {
    return source(channel) &&
           m_fades[static_cast<size_t>(channel)].direction != FadeDirection::None;
}

void AudioController::Update(float deltaSeconds) {
    for (size_t i = 0; i < m_fades.size(); ++i) {
        FadeState& fade = m_fades[i];
        if (fade.direction == FadeDirection::None) continue;
        engine::AudioSource& player = *m_audioSources[i];
        // A negative frame time counts as 0, so a fade cannot run backwards.
        fade.elapsedSeconds += std::max(deltaSeconds, 0.0f);
        const float progress = std::clamp(fade.elapsedSeconds / fade.timeSeconds, 0.0f, 1.0f);
        const bool done = fade.elapsedSeconds >= fade.timeSeconds;
        if (fade.direction == FadeDirection::In) {
            player.SetVolume(done ? 1.0f : progress);
        } else if (done) {
            StopNow(player);
        } else {
            player.SetVolume(fade.startLevel * (1.0f - progress));
        }
        // Back to None, so later frames skip this player and its volume stays as it was left.
        if (done) fade = {};
    }
}

void AudioController::SetCategoryVolume(float rate, bool mute) {
    if (m_volumeParameterName.empty()) return;
    m_mixer.SetFloat(m_volumeParameterName, ConvertVolumeRateToDecibel(mute ? 0.0f : rate));
}

// Zero is handled apart because its logarithm is minus infinity. A rate of 0.5 gives 20 *
// log10(0.5), about -6.02 dB, and 1 gives 0 dB, so this never amplifies.
float AudioController::ConvertVolumeRateToDecibel(float rate) {
    const float clamped = std::clamp(rate, MinVolumeRate, MaxVolumeRate);
    if (clamped <= 0.0f) return MinDecibel;
    return 20.0f * std::log10(clamped);
}

float AudioController::ConvertVolumeToVolumeRate(int volume) {
    // Both sides are converted first, since integer division would turn volumes 1 to 9 into 0.
    // Nothing is clamped yet: 12 gives 1.2, which the decibel conversion brings down to 1.
    return static_cast<float>(volume) / static_cast<float>(MaxVolume);
}

void AudioController::ReferSetting(int volume, bool mute) {
    SetCategoryVolume(ConvertVolumeToVolumeRate(volume), mute);
}

}  // namespace game
