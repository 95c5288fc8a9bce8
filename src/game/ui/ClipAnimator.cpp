/*
 * Turns JSON animation data into clips and plays one of them at a time on a UI object. LoadFile
 * reads the text, ParseList walks its clips, and FromJson checks each one; the first error ends
 * the whole load. In the animator, Play selects a clip by name and resets the clock, Update
 * advances that clock, and both go through Apply, which samples the curves and writes to the
 * targets. The current clip is kept as a name and looked up on each use, so clip names must be
 * unique and not empty.
 */
#include "game/ui/ClipAnimator.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace game {
namespace {

engine::Error Bad(const std::string& where, const std::string& why) {
    return engine::Error::Make(engine::Error::Code::BadData, where + ": " + why);
}

engine::Result<AnimationCurve> ParseCurve(const engine::Json& json, const std::string& where) {
    AnimationCurve curve;
    if (!json.is_array()) return Bad(where, "keys must be an array of [time, value] pairs");
    for (const auto& key : json) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
            return Bad(where, "a key must be [time, value]");
        }
        const float time = key[0].get<float>();
        // Evaluate stops at the first key not earlier than the asked time, so keys must be in
        // order. Equal times are allowed and make a jump: with [0.2, 0] followed by [0.2, 1], time
        // 0.2 gives 0 and anything later starts from 1.
        if (!curve.keys.empty() && time < curve.keys.back().time) {
            return Bad(where, "key times must not go back");
        }
        curve.keys.push_back({time, key[1].get<float>()});
    }
    return curve;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            // For keys [0, 0] and [0.2, 1], time 0.05 gives t = 0.25 and so the value 0.25. The
            // span check keeps the division from ever being by zero.
            const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * t;
        }
    }
    return keys.back().value;
}

engine::Result<AnimationClip> AnimationClip::FromJson(const engine::Json& json,
                                                      const std::string& where) {
    if (!json.is_object()) return Bad(where, "a clip must be an object");
    AnimationClip clip;
    const auto name = engine::JsonString(json, "name");
    // An empty name would equal the initial m_current, so such a clip would run before any Play.
    if (!name || name->empty()) return Bad(where, "a clip needs a name");
    clip.name = *name;
    const std::string at = where + ": clip " + clip.name;
    // A clip without a length gets 0, which GetCurrentNormalizedTime reports as already ended.
    clip.length = static_cast<float>(engine::JsonNumber(json, "length").value_or(0.0));
    if (clip.length < 0.0f || !std::isfinite(clip.length)) return Bad(at, "negative length");
    clip.loop = engine::JsonBool(json, "loop").value_or(false);
    struct Track {
        const char* key;
        AnimationCurve* curve;
    };
    // A track missing from the JSON leaves its curve empty, and Apply then doesn't touch that
    // property.
    for (const Track& track : {Track{"alpha", &clip.alpha}, Track{"scale", &clip.scale},
                               Track{"rotation", &clip.rotation}}) {
        if (!json.contains(track.key)) continue;
        auto curve = ParseCurve(json[track.key], at + " " + track.key);
        if (!curve) return curve.error();
        *track.curve = std::move(*curve);
    }
    return clip;
}

engine::Result<std::vector<AnimationClip>> AnimationClip::ParseList(const engine::Json& json,
                                                                    const std::string& where) {
    if (!json.is_object() || !json.contains("clips") || !json["clips"].is_array()) {
        return Bad(where, "expected {\"clips\": [...]}");
    }
    std::vector<AnimationClip> clips;
    for (const auto& entry : json["clips"]) {
        auto clip = FromJson(entry, where);
        if (!clip) return clip.error();
        clips.push_back(std::move(*clip));
    }
    return clips;
}

engine::Result<std::vector<AnimationClip>> AnimationClip::LoadFile(
    const std::string& relativePath) {
    const std::filesystem::path path =
        std::filesystem::path(engine::Application::streamingAssetsPath()) / relativePath;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return engine::Error::Make(engine::Error::Code::NotFound,
                                   "no animation file " + path.string());
    }
    std::stringstream text;
    text << in.rdbuf();
    auto json = engine::ParseJson(text.str(), path.string());
    if (!json) return json.error();
    return ParseList(*json, path.string());
}

// A clip with a known name replaces the old one in place. If that state is playing, the new curves
// take over at the current time, without a restart.
void ClipAnimator::AddClip(AnimationClip clip) {
    for (auto& existing : m_clips) {
        if (existing.name == clip.name) {
            existing = std::move(clip);
            return;
        }
    }
    m_clips.push_back(std::move(clip));
}

void ClipAnimator::AddClips(const std::vector<AnimationClip>& clips) {
    for (const auto& clip : clips) AddClip(clip);
}

bool ClipAnimator::HasState(const std::string& name) const {
    for (const auto& clip : m_clips) {
        if (clip.name == name) return true;
    }
    return false;
}

void ClipAnimator::Awake() {
    if (!m_alphaTarget) m_alphaTarget = gameObject().GetComponent<engine::ui::CanvasGroup>();
    if (!m_transformTarget) m_transformTarget = &gameObject().transform();
}

void ClipAnimator::SetTrigger(const std::string& trigger) {
    if (!HasState(trigger)) {
        engine::Log::Warning("ClipAnimator : no state for trigger " + trigger + " on " +
                             gameObject().path());
        return;
    }
    Play(trigger);
}

// Playing the current state again restarts it. An unknown name is ignored without a log entry,
// unlike in SetTrigger.
void ClipAnimator::Play(const std::string& state) {
    if (!HasState(state)) return;
    m_current = state;
    m_time = 0.0f;
    Apply();
}

// Searching by name avoids holding a pointer into m_clips, which would dangle when AddClip makes
// the vector grow.
const AnimationClip* ClipAnimator::CurrentClip() const {
    for (const auto& clip : m_clips) {
        if (clip.name == m_current) return &clip;
    }
    return nullptr;
}

float ClipAnimator::GetCurrentNormalizedTime(int /*layer*/) const {
    const AnimationClip* clip = CurrentClip();
    if (!clip || clip->length <= 0.0f) return 1.0f;
    // Not clamped or wrapped: 0.5 s into a clip of 0.25 s gives 2, looping or not. Callers should
    // test for at least 1, not for equality.
    return m_time / clip->length;
}

void ClipAnimator::Update() {
    const AnimationClip* clip = CurrentClip();
    if (!clip) return;
    // The clock runs on past the end, so a finished clip keeps writing its last pose every frame
    // and overrides other changes to the properties it animates.
    m_time += engine::Time::deltaTime();
    Apply();
}

void ClipAnimator::Apply() {
    const AnimationClip* clip = CurrentClip();
    if (!clip) return;
    float time = m_time;
    // Wraps only the sampling time: at 0.6 s a loop of 0.25 s is sampled at about 0.1. The length
    // check matters because fmod by zero gives NaN.
    if (clip->loop && clip->length > 0.0f) time = std::fmod(m_time, clip->length);
    // Repeats the lookup in Awake, so that a Play coming before it still has its targets. The
    // canvas group may stay null, hence the check before SetAlpha; the transform can't.
    if (!m_alphaTarget) m_alphaTarget = gameObject().GetComponent<engine::ui::CanvasGroup>();
    if (!m_transformTarget) m_transformTarget = &gameObject().transform();
    if (!clip->alpha.empty() && m_alphaTarget) m_alphaTarget->SetAlpha(clip->alpha.Evaluate(time));
    if (!clip->scale.empty()) {
        const float s = clip->scale.Evaluate(time);
        m_transformTarget->SetLocalScale({s, s, 1.0f});
    }
    if (!clip->rotation.empty()) m_transformTarget->SetLocalRotation(clip->rotation.Evaluate(time));
}

}  // namespace game
