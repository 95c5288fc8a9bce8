/*
 * Makes a clip from encoded bytes by letting the mixer's own device decode them, so the samples
 * come in the form that device plays.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

AudioClip::AudioClip(std::string name, double lengthSeconds, std::shared_ptr<void> samples)
    : m_name(std::move(name)), m_lengthSeconds(lengthSeconds), m_samples(std::move(samples)) {}

base::Result<std::shared_ptr<AudioClip>> AudioClip::Load(AudioMixer& mixer,
                                                         std::span<const std::byte> bytes,
                                                         std::string name) {
    base::Result<AudioDevice::Decoded> decoded = mixer.device().Decode(bytes);
    // Keeps the device's error code and adds the clip's name, if it has one, as in " (door.ogg)".
    if (!decoded) {
        const std::string where = name.empty() ? std::string() : " (" + name + ")";
        return base::Error::Make(decoded.error().code, decoded.error().message + where);
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), decoded->lengthSeconds, std::move(decoded->samples)));
}

}  // namespace engine
