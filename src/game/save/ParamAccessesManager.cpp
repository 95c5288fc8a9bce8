/*
 * Moves story values and sound volumes between the save records and the scenario engine, holding
 * no state beyond the parameter names. The calls taking pointers check both and log an error
 * before touching anything; the helpers taking references rely on that check. Story values go in
 * through the engine's named parameters, where one refused write is logged and the rest continue.
 * Volumes are stored as whole steps but handed to the engine as fractions, so Fraction and
 * ReadStep convert in opposite directions.
 */
#include "game/save/ParamAccessesManager.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "game/save/UserDataManager.h"
#include "novel/Engine.h"

namespace game {

namespace {

using Channel = novel::SoundSink::Channel;
using Setting = UserSaveData::ConfigData::Setting;

constexpr int MaxVolumeStep = 10;

float Fraction(const Setting& setting) {
    // The cast comes before the division, so it is done in floating point: step 7 gives 0.7, where
    // integers would give 0.
    return setting.mute ? 0.0f : static_cast<float>(setting.volume) / MaxVolumeStep;
}

void ReadStep(Setting& setting, float fraction) {
    // The engine was given 0 for a muted channel, so reading it back would erase the step to
    // restore on unmuting.
    if (setting.mute) return;
    const long step = std::lround(static_cast<double>(fraction) * MaxVolumeStep);
    // The template argument is spelled out because step is a long while both bounds are ints,
    // which std::clamp cannot deduce together.
    setting.volume = static_cast<std::int32_t>(std::clamp<long>(step, 0, MaxVolumeStep));
}

}  // namespace

void ParamAccessesManager::ErrorLog(ErrorType type, const std::string& text) {
    switch (type) {
        // Set and Get share one message and differ only in the verb; other types get the "Invalid"
        // text.
        case ErrorType::Set:
        case ErrorType::Get:
            base::Log::Info(std::string("Error：Failed to ") +
                            (type == ErrorType::Set ? "set" : "get") + " '" + text + "'.");
            return;
        default:
            base::Log::Info("Error：Invalid '" + text + "'.");
            return;
    }
}

// The log shows `what`, a readable label, instead of the key, so renaming a configured key leaves
// the messages unchanged.
bool ParamAccessesManager::TrySet(novel::Engine& engine, const std::string& key, int value,
                                  const char* what) const {
    if (engine.TrySetParameter(key, novel::Value(value))) return true;
    ErrorLog(ErrorType::Set, what);
    return false;
}

void ParamAccessesManager::SetStoryParam(UserDataManager* userData, novel::Engine* engine) const {
    if (!userData || !engine) {
        ErrorLog(ErrorType::Other, "data");
        return;
    }
    SetHeroineName(userData->nameData(), *engine);
    SetFavorability(userData->storyData(), *engine);
    SetSelectCharaId(userData->storyData(), *engine);
}

void ParamAccessesManager::SetSpecifyParam(UserDataManager* userData, novel::Engine* engine,
                                           ParamType type) const {
    if (!userData || !engine) {
        ErrorLog(ErrorType::Other, "data");
        return;
    }
    switch (type) {
        case ParamType::HeroineName:
            SetHeroineName(userData->nameData(), *engine);
            break;
        case ParamType::Favorability:
            SetFavorability(userData->storyData(), *engine);
            break;
        case ParamType::CharaId:
            SetSelectCharaId(userData->storyData(), *engine);
            break;
        // Num and unknown values write nothing and log nothing.
        default:
            break;
    }
}

void ParamAccessesManager::SetHeroineName(const UserSaveData::NameData& data,
                                          novel::Engine& engine) const {
    // Goes to the engine directly because TrySet accepts only int values.
    if (!engine.TrySetParameter(m_keyHeroineName, novel::Value(data.heroineName))) {
        ErrorLog(ErrorType::Set, "Name");
    }
}

void ParamAccessesManager::SetFavorability(const UserSaveData::StoryData& data,
                                           novel::Engine& engine) const {
    TrySet(engine, m_keyHumanPoint, data.favorabilityHuman(), "Human Point");
    TrySet(engine, m_keyBeastPoint, data.favorabilityBeast(), "Beast Point");
}

void ParamAccessesManager::SetSelectCharaId(const UserSaveData::StoryData& data,
                                            novel::Engine& engine) const {
    TrySet(engine, m_keySelectCharaId, static_cast<int>(data.charaId), "CharaId");
}

void ParamAccessesManager::GetStoryParam(UserDataManager* userData, novel::Engine* engine) const {
    if (!userData || !engine) {
        ErrorLog(ErrorType::Other, "data");
        return;
    }
    // A failed read still overwrites the stored point, with DefaultHumanPoint.
    userData->storyData().favorability = GetHumanPoint(*engine);
}

int ParamAccessesManager::GetHumanPoint(const novel::Engine& engine) const {
    const auto parameter = engine.GetParameter(m_keyHumanPoint);
    // The null test comes first, since the value can only be examined once the parameter exists.
    if (!parameter || !parameter->value.isNumber()) {
        ErrorLog(ErrorType::Get, "Human Point");
        return DefaultHumanPoint;
    }
    // A fractional point loses its fraction toward zero, so 63.9 becomes 63.
    const double point = parameter->value.isInt() ? static_cast<double>(parameter->value.asInt())
                                                  : std::trunc(parameter->value.asFloat());
    // Clamped while still a double, because converting a value outside int's range would be
    // undefined; 1e12 safely becomes 100.
    return static_cast<int>(std::clamp(point, 0.0, 100.0));
}

void ParamAccessesManager::SetVolume(UserDataManager* userData, novel::Engine* engine) const {
    if (!userData || !engine) {
        ErrorLog(ErrorType::Other, "data");
        return;
    }
    const auto& config = userData->configData();
    engine->SetVolume(Channel::Music, Fraction(config.bgm));
    engine->SetVolume(Channel::SoundEffect, Fraction(config.se));
    // Ambience has no setting of its own, and GetVolume does not read it back, so the effect
    // channel alone decides the stored step.
    engine->SetVolume(Channel::Ambience, Fraction(config.se));
    engine->SetVolume(Channel::Voice, Fraction(config.voice));
}

void ParamAccessesManager::GetVolume(UserDataManager* userData, novel::Engine* engine) const {
    if (!userData || !engine) {
        ErrorLog(ErrorType::Other, "data");
        return;
    }
    // Taken by reference so that ReadStep changes the stored record itself.
    auto& config = userData->configData();
    ReadStep(config.bgm, engine->volume(Channel::Music));
    ReadStep(config.se, engine->volume(Channel::SoundEffect));
    ReadStep(config.voice, engine->volume(Channel::Voice));
}

}  // namespace game
