/*
 * Converts the reading settings to and from a JSON object. Both directions share the same keys,
 * and reading goes through Find and a clamp, so a damaged or partial file still gives a usable
 * config. Fast forward itself is neither written nor read, which is what WritesAs relies on.
 */
#include "novel/NovelConfig.h"

#include "base/JsonReader.h"

#include <algorithm>

namespace novel {

namespace {

// Indexed by channel number like the volumes array, so the order must follow SoundSink::Channel,
// with one key for each channel.
constexpr const char* VolumeKeys[] = {"musicVolume", "soundEffectVolume", "ambienceVolume",
                                      "voiceVolume"};

// A missing value gives the fallback as it is; a found one is clamped, so a typing speed of 20000
// becomes 10000.
float ClampedNumber(const base::Json& json, const char* key, float fallback, float low,
                    float high) {
    const auto value = base::JsonReader::Find<double>(json, key);
    if (!value) return fallback;
    return std::clamp(static_cast<float>(*value), low, high);
}

}  // namespace

base::Json NovelConfig::ToJson() const {
    base::Json json = base::Json::object();
    json["isSkipReadOnly"] = isSkipReadOnly;
    json["isAuto"] = isAuto;
    json["textCharactersPerSecond"] = textCharactersPerSecond;
    json["autoWaitSeconds"] = autoWaitSeconds;
    json["autoWaitPerCharacterSeconds"] = autoWaitPerCharacterSeconds;
    json["skipPageSeconds"] = skipPageSeconds;
    for (size_t i = 0; i < volumes.size(); ++i) json[VolumeKeys[i]] = volumes[i];
    return json;
}

NovelConfig NovelConfig::FromJson(const base::Json& json) {
    NovelConfig config;
    if (!json.is_object()) return config;
    // These two fallbacks repeat the defaults in the struct and must change together with them.
    config.isSkipReadOnly = base::JsonReader::Find<bool>(json, "isSkipReadOnly").value_or(true);
    config.isAuto = base::JsonReader::Find<bool>(json, "isAuto").value_or(false);
    config.textCharactersPerSecond =
        ClampedNumber(json, "textCharactersPerSecond", config.textCharactersPerSecond, 0, 10000);
    config.autoWaitSeconds = ClampedNumber(json, "autoWaitSeconds", config.autoWaitSeconds, 0, 60);
    config.autoWaitPerCharacterSeconds = ClampedNumber(json, "autoWaitPerCharacterSeconds",
                                                       config.autoWaitPerCharacterSeconds, 0, 10);
    config.skipPageSeconds = ClampedNumber(json, "skipPageSeconds", config.skipPageSeconds, 0, 10);
    for (size_t i = 0; i < config.volumes.size(); ++i) {
        config.volumes[i] = ClampedNumber(json, VolumeKeys[i], 1.0f, 0, 1);
    }
    return config;
}

}  // namespace novel
