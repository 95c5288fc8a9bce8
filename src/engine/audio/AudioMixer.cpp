/*
 * Keeps a tree of volume groups above one audio device and passes time, volume changes and pauses
 * on. Create checks the group list, chooses a device and then builds the groups in list order.
 * Sources are held as plain pointers from Register to Unregister, so each must be unregistered
 * before it is destroyed. A volume change makes every registered source apply its volume again.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <set>

#include "base/Log.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"

namespace engine {
namespace {

// Either variable is enough. An unset one is null, so the pointer is tested before it becomes a
// string_view.
bool EnvironmentWantsSilence() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const char* audio = std::getenv("TOBIRUNE_AUDIO");
    return (driver && std::string_view(driver) == "dummy") ||
           (audio && std::string_view(audio) == "silent");
}

}  // namespace

std::vector<AudioMixer::GroupSettings> AudioMixer::DefaultGroups() {
    std::vector<GroupSettings> groups{{"Master", "", "MasterVolume"}};
    for (const char* name : {"BGM", "SE", "Voice", "Ambience"}) {
        groups.push_back({name, "Master", std::string(name) + "Volume"});
    }
    return groups;
}

base::Result<std::unique_ptr<AudioMixer>> AudioMixer::Create(const Options& options) {
    // Check the groups before touching the device.
    std::set<std::string, std::less<>> names, parameters;
    for (const GroupSettings& group : options.groups) {
        if (group.name.empty() || !names.insert(group.name).second) {
            return base::Error::Make(
                base::Error::Code::InvalidArgument,
                "audio: empty or repeated mixer group name '" + group.name + "'");
        }
        // Several groups may have an empty parameter; SetFloat and GetFloat skip them.
        if (!group.volumeParameter.empty() && !parameters.insert(group.volumeParameter).second) {
            return base::Error::Make(
                base::Error::Code::InvalidArgument,
                "audio: repeated volume parameter '" + group.volumeParameter + "'");
        }
    }
    // Parents must be listed before their children, which also rules out cycles.
    std::set<std::string, std::less<>> seen;
    for (const GroupSettings& group : options.groups) {
        if (!group.parent.empty() && !seen.contains(group.parent)) {
            return base::Error::Make(base::Error::Code::InvalidArgument,
                                     "audio: group '" + group.name + "' has unknown parent '" +
                                         group.parent + "' (parents come first)");
        }
        // Added only after its own parent was checked, so a group that names itself as parent is
        // refused.
        seen.insert(group.name);
    }

    std::unique_ptr<AudioDevice> device;
    // Only Auto looks at the environment; Mixer tries the sound device whatever the variables say.
    if (options.device == DeviceChoice::Silent ||
        (options.device == DeviceChoice::Auto && EnvironmentWantsSilence())) {
        device = AudioDevice::CreateSilent(options.channels);
    } else {
        base::Result<std::unique_ptr<AudioDevice>> opened =
            AudioDevice::OpenMixer(options.channels);
        if (opened) {
            device = std::move(opened).value();
        } else if (options.device == DeviceChoice::Mixer) {
            // Mixer hands the error to the caller, while Auto logs it and carries on with the
            // silent device.
            return opened.error();
        } else {
            base::Log::Warning(opened.error().message + "; playing silently");
            device = AudioDevice::CreateSilent(options.channels);
        }
    }

    std::unique_ptr<AudioMixer> mixer(new AudioMixer(std::move(device)));
    for (const GroupSettings& settings : options.groups) {
        auto group = std::make_unique<AudioMixerGroup>();
        group->m_name = settings.name;
        group->m_parameter = settings.volumeParameter;
        // The parent is already in m_groups because parents come first. The raw pointer stays good
        // while the vector grows, since each group is its own heap object.
        group->m_parent = settings.parent.empty() ? nullptr : mixer->FindGroup(settings.parent);
        mixer->m_groups.push_back(std::move(group));
    }
    return mixer;
}

AudioMixer::AudioMixer(std::unique_ptr<AudioDevice> device) : m_device(std::move(device)) {}

AudioMixer::~AudioMixer() {
    // Sources must go first; one still here is a bug of the owner, but stop its sound anyway.
    assert(m_sources.empty());
    for (AudioSource* source : m_sources) source->Stop();
}

float AudioMixer::DecibelsToLinear(float decibels) {
    // Makes the lowest setting true silence; the formula alone would still give 0.0001 at -80 dB.
    if (decibels <= MinDecibels) return 0.0f;
    // Amplitude, not power: 20 dB is a factor of 10, and -6 dB is about 0.5.
    return std::pow(10.0f, std::min(decibels, MaxDecibels) / 20.0f);
}

float AudioMixer::LinearToDecibels(float linear) {
    // Zero and negative gains have no usable logarithm, so they become the lowest setting.
    if (linear <= 0.0f) return MinDecibels;
    return std::clamp(20.0f * std::log10(linear), MinDecibels, MaxDecibels);
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    for (auto& group : m_groups) {
        if (group->m_parameter.empty() || group->m_parameter != parameter) continue;
        // NaN would pass through std::clamp unchanged and spoil every gain computed from it, so it
        // becomes silence.
        group->m_decibels =
            std::isnan(decibels) ? MinDecibels : std::clamp(decibels, MinDecibels, MaxDecibels);
        // Goes to all sources, because a group's volume also affects the groups below it.
        ApplyVolumes();
        return true;
    }
    base::Log::Warning("AudioMixer: unknown volume parameter " + std::string(parameter));
    return false;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    for (const auto& group : m_groups) {
        if (!group->m_parameter.empty() && group->m_parameter == parameter) {
            return group->m_decibels;
        }
    }
    return std::nullopt;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
    for (auto& group : m_groups) {
        if (group->m_name == name) return group.get();
    }
    return nullptr;
}

float AudioMixer::GroupGain(const AudioMixerGroup* group) const {
    float gain = 1.0f;
    // Multiplying gains adds decibels: -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01. A
    // silent parent silences everything below it.
    for (; group; group = group->m_parent) gain *= DecibelsToLinear(group->m_decibels);
    return gain;
}

void AudioMixer::Update(double deltaSeconds) {
    // While paused, or for a negative step, sources and device are still updated, but with zero
    // time.
    if (deltaSeconds < 0.0 || m_paused) deltaSeconds = 0.0;
    // Sources first, while the device still says which of them play during this step.
    for (AudioSource* source : m_sources) source->Advance(deltaSeconds);
    m_device->Update(deltaSeconds);
}

bool AudioMixer::isSilent() const { return m_device->isSilent(); }

void AudioMixer::Pause() {
    // Pauses are not counted: a second Pause does nothing, and one Resume ends them all.
    if (m_paused) return;
    m_paused = true;
    m_device->SetPaused(true);
}

void AudioMixer::Resume() {
    if (!m_paused) return;
    m_paused = false;
    m_device->SetPaused(false);
}

void AudioMixer::Register(AudioSource* source) { m_sources.push_back(source); }

// Does nothing when the source is not in the list.
void AudioMixer::Unregister(AudioSource* source) { std::erase(m_sources, source); }

void AudioMixer::ApplyVolumes() {
    for (AudioSource* source : m_sources) source->ApplyVolume();
}

}  // namespace engine
