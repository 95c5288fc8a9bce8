/*
 * Plays a scenario's sounds as tracks, one list per channel, where each track owns a mixer source
 * and its own fade level. Play makes room in the channel's list, gets the clip through a cache and
 * adds a track; Stop drops the tracks or sets them fading, and Update moves the fades on and
 * removes what has finished. A source's volume is the channel volume times the track's level, so a
 * volume change in the middle of a fade doesn't disturb the fade. Fades move only in Update, so it
 * has to be called regularly.
 */
#include "novel/ui/MixerSoundSink.h"

#include <algorithm>
#include <span>

#include "base/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "novel/AssetFileManager.h"

namespace novel::ui {

namespace {

size_t Index(SoundSink::Channel channel) { return static_cast<size_t>(channel); }

// Guards the per-channel arrays, which Index leads into without a check of its own. Num is the
// count of channels and not a channel, so it is refused too.
bool IsValid(SoundSink::Channel channel) {
    return Index(channel) < static_cast<size_t>(SoundSink::Channel::Num);
}

}  // namespace

MixerSoundSink::MixerSoundSink(engine::AudioMixer& mixer, AssetFileManager& assets)
    : m_mixer(mixer), m_assets(assets) {
    for (size_t i = 0; i < m_groups.size(); ++i) {
        const char* name = GroupName(static_cast<Channel>(i));
        m_groups[i] = m_mixer.FindGroup(name);
        if (!m_groups[i]) {
            base::Log::Warning(std::string("novel: the mixer has no group '") + name +
                               "'; its sounds go straight out");
        }
    }
}

// Defined here because the header only forward-declares AudioSource, and destroying the tracks'
// unique_ptrs needs the complete type.
MixerSoundSink::~MixerSoundSink() = default;

const char* MixerSoundSink::GroupName(Channel channel) {
    switch (channel) {
        case Channel::Music:
            return "BGM";
        case Channel::SoundEffect:
            return "SE";
        case Channel::Ambience:
            return "Ambience";
        case Channel::Voice:
            return "Voice";
        default:
            return "";
    }
}

std::shared_ptr<const engine::AudioClip> MixerSoundSink::LoadClip(const std::string& file) {
    // The test is on the entry and not on the pointer: a null entry is a hit as well, and returns
    // without asking the asset files again.
    if (auto found = m_clips.find(file); found != m_clips.end()) return found->second;
    std::shared_ptr<const engine::AudioClip> clip;
    auto bytes = m_assets.Load(file);
    if (!bytes) {
        base::Log::Warning("novel: sound " + file + ": " + bytes.error().message);
    } else {
        const auto* data = reinterpret_cast<const std::byte*>(bytes->data());
        auto loaded =
            engine::AudioClip::Load(m_mixer, std::span<const std::byte>(data, bytes->size()), file);
        if (loaded) {
            clip = std::move(*loaded);
        } else {
            base::Log::Warning("novel: sound " + file + ": " + loaded.error().message);
        }
    }
    m_clips.emplace(file, clip);
    return clip;
}

void MixerSoundSink::Play(Channel channel, const std::string& file, bool loop, float fadeSeconds) {
    if (!IsValid(channel)) return;
    // Negated so that a NaN becomes 0 along with negative values.
    if (!(fadeSeconds > 0)) fadeSeconds = 0;
    std::vector<Track>& list = tracks(channel);
    if (channel == Channel::Voice) {
        list.clear();
    } else if (channel != Channel::SoundEffect) {
        // The old tracks stay in the list while they fade, so music and ambience can hold several
        // tracks for a while.
        for (Track& track : list) FadeOut(track, fadeSeconds);
    } else if (list.size() >= MaxSoundEffects) {
        // Tracks are appended as they start, so the front one is the oldest. With 8 held, one goes
        // and the new one makes 8 again.
        list.erase(list.begin());
    }

    // Room has been made by now, so a file that fails to load still ends the channel's old music,
    // ambience or voice.
    auto clip = LoadClip(file);
    if (!clip) return;
    Track track;
    track.source = std::make_unique<engine::AudioSource>(m_mixer, m_groups[Index(channel)]);
    track.source->SetClip(clip);
    track.source->SetLoop(loop);
    if (fadeSeconds > 0) {
        track.level = 0.0f;
        track.fadeFrom = 0.0f;
        track.fadeTo = 1.0f;
        track.fadeRemaining = fadeSeconds;
        track.fadeDuration = fadeSeconds;
    }
    // Set before Play, so a sound that fades in starts silent and not at full volume.
    ApplyVolume(channel, track);
    track.source->Play();
    list.push_back(std::move(track));
}

void MixerSoundSink::Stop(Channel channel, float fadeSeconds) {
    if (!IsValid(channel)) return;
    if (!(fadeSeconds > 0)) {
        tracks(channel).clear();
        return;
    }
    for (Track& track : tracks(channel)) FadeOut(track, fadeSeconds);
}

// Starts from the present level, so a sound stopped halfway through its fade-in goes down from
// there without a jump. With zero seconds the source stops at once, but the track stays in the
// list until the next Update removes it.
void MixerSoundSink::FadeOut(Track& track, float seconds) {
    track.isStopping = true;
    track.fadeFrom = track.level;
    track.fadeTo = 0.0f;
    track.fadeDuration = seconds;
    track.fadeRemaining = seconds;
    if (seconds <= 0) track.source->Stop();
}

void MixerSoundSink::SetVolume(Channel channel, float volume) {
    if (!IsValid(channel)) return;
    m_volumes[Index(channel)] = std::clamp(volume, 0.0f, 1.0f);
    for (Track& track : tracks(channel)) ApplyVolume(channel, track);
}

void MixerSoundSink::ApplyVolume(Channel channel, Track& track) const {
    track.source->SetVolume(m_volumes[Index(channel)] * track.level);
}

bool MixerSoundSink::IsPlaying(Channel channel) const {
    if (!IsValid(channel)) return false;
    const auto& list = tracks(channel);
    return std::any_of(list.begin(), list.end(), [](const Track& track) {
        return !track.isStopping && track.source->isPlaying();
    });
}

size_t MixerSoundSink::trackCount(Channel channel) const {
    return IsValid(channel) ? tracks(channel).size() : 0;
}

bool MixerSoundSink::isFading() const {
    return std::any_of(m_tracks.begin(), m_tracks.end(), [](const std::vector<Track>& list) {
        return std::any_of(list.begin(), list.end(),
                           [](const Track& track) { return track.fadeRemaining > 0; });
    });
}

void MixerSoundSink::Update(double deltaSeconds) {
    const float step = deltaSeconds > 0 ? static_cast<float>(deltaSeconds) : 0.0f;
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        const auto channel = static_cast<Channel>(i);
        std::vector<Track>& list = m_tracks[i];
        for (Track& track : list) {
            if (track.fadeRemaining <= 0) continue;
            track.fadeRemaining = std::max(0.0f, track.fadeRemaining - step);
            // Cannot divide by zero: tracks without time left were skipped, and the duration is
            // set together with the remaining time. With 0.75 s left of 1 s, done is 0.25, so a
            // fade from 0.4 to 0 stands at 0.3.
            const float done = 1.0f - track.fadeRemaining / track.fadeDuration;
            track.level = track.fadeFrom + (track.fadeTo - track.fadeFrom) * done;
            ApplyVolume(channel, track);
            if (track.fadeRemaining <= 0 && track.isStopping) track.source->Stop();
        }
        // Runs after the fades, so a track stopped in this call can go in this call. A clip that
        // ends in the middle of its fade is kept until the fade time has run out.
        std::erase_if(list, [](const Track& track) {
            return !track.source->isPlaying() && track.fadeRemaining <= 0;
        });
    }
}

}  // namespace novel::ui
