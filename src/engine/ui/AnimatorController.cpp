/*
 * Builds animator controllers from JSON and answers the lookups made while one plays. Parse reads
 * clips, then states, then transitions and the default state, because each step checks its names
 * against what the earlier ones built; the first fault ends it with an error that names the place.
 * A state points straight at a clip the controller owns, while links between states are kept as
 * names and resolved through FindState. The result is handed out as const, so links checked once
 * during parsing stay valid for the animators that follow them.
 */
#include "engine/ui/AnimatorController.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "base/JsonReader.h"
#include "engine/core/Geometry.h"

namespace engine::ui {
namespace {

// The place comes first, so a nameless third state in menu.json reads: menu.json.states[2]: a
// state needs a "name".
base::Error Fault(std::string_view where, const std::string& what) {
    return base::Error::Make(base::Error::Code::ParseError, std::string(where) + ": " + what);
}

// Names match exactly, including case; nullopt leaves the error to ParseCurve, which knows the
// place.
std::optional<AnimatedProperty> PropertyNamed(std::string_view name) {
    if (name == "alpha") return AnimatedProperty::Alpha;
    if (name == "position") return AnimatedProperty::Position;
    if (name == "scale") return AnimatedProperty::Scale;
    if (name == "rotation") return AnimatedProperty::Rotation;
    return std::nullopt;
}

base::Result<AnimationCurve> ParseCurve(const base::Json& json, const std::string& where) {
    if (!json.is_object()) return Fault(where, "a curve must be an object");
    AnimationCurve curve;
    // A missing path becomes the empty one, which the animator takes as its own object.
    curve.path = base::JsonReader::Find<std::string>(json, "path").value_or("");
    const std::optional<std::string> property =
        base::JsonReader::Find<std::string>(json, "property");
    // A missing property and an unknown one end in the same error; the missing one shows as an
    // empty name.
    const auto parsed = property ? PropertyNamed(*property) : std::nullopt;
    if (!parsed) {
        return Fault(where, "unknown property \"" + property.value_or("") +
                                "\" (alpha, position, scale or rotation)");
    }
    curve.property = *parsed;
    const auto keys = json.find("keys");
    // Refusing an empty list here is what lets ParseClip read keys.back() without a check.
    if (keys == json.end() || !keys->is_array() || keys->empty()) {
        return Fault(where, "needs a non-empty \"keys\" array");
    }
    // valueCount reads curve.property, so the property must be set by now. With the time added,
    // position and scale keys have 3 numbers, alpha and rotation keys 2.
    const size_t expected = static_cast<size_t>(curve.valueCount()) + 1;
    for (size_t i = 0; i < keys->size(); ++i) {
        const base::Json& key = (*keys)[i];
        const bool numbers =
            key.is_array() &&
            std::all_of(key.begin(), key.end(), [](const base::Json& v) { return v.is_number(); });
        if (!numbers || key.size() != expected) {
            return Fault(where, "key " + std::to_string(i) + " must be [time" +
                                    (expected == 2 ? ", value]" : ", x, y]"));
        }
        AnimationCurve::Key parsedKey;
        parsedKey.time = key[0].get<float>();
        // The time is at index 0, so values shift down by one: [0.5, 10, 20] becomes time 0.5 with
        // values 10 and 20.
        for (size_t v = 1; v < expected; ++v) parsedKey.values[v - 1] = key[v].get<float>();
        curve.keys.push_back(parsedKey);
    }
    // Sample searches by time and ParseClip takes the last key as the latest, so both need this
    // order. A stable sort keeps keys of equal time in file order, which allows a jump: between
    // other keys, two at time 1 lead up to the first one's value and continue from the second's.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return curve;
}

// Curves are optional: a clip without them has no length of its own unless "length" gives one,
// which can serve as a plain pause before the next state.
base::Result<std::unique_ptr<AnimationClip>> ParseClip(const std::string& name,
                                                       const base::Json& json,
                                                       const std::string& where) {
    if (!json.is_object()) return Fault(where, "a clip must be an object");
    auto clip = std::make_unique<AnimationClip>();
    clip->name = name;
    clip->loop = base::JsonReader::Find<bool>(json, "loop").value_or(false);
    const auto curves = json.find("curves");
    if (curves != json.end()) {
        if (!curves->is_array()) return Fault(where, "\"curves\" must be an array");
        for (size_t i = 0; i < curves->size(); ++i) {
            auto curve = ParseCurve((*curves)[i], where + ".curves[" + std::to_string(i) + "]");
            if (!curve) return curve.error();
            // The clip lasts until the latest key of its curves: curves ending at 0.5 and 1.2 give
            // 1.2.
            clip->length = std::max(clip->length, curve->keys.back().time);
            clip->curves.push_back(std::move(curve).value());
        }
    }
    // An explicit length replaces the one found from the keys, in either direction. With a last
    // key at 1.2, a length of 2 holds the final pose for 0.8 s, and a length of 1 makes a loop
    // wrap before reaching that key.
    if (auto length = base::JsonReader::Find<double>(json, "length")) {
        if (*length < 0) return Fault(where, "\"length\" must not be negative");
        clip->length = static_cast<float>(*length);
    }
    return clip;
}

}  // namespace

int AnimationCurve::valueCount() const {
    return property == AnimatedProperty::Position || property == AnimatedProperty::Scale ? 2 : 1;
}

// Outside the keys the nearest end key is answered unchanged, its own time included; between them
// the values are interpolated linearly.
AnimationCurve::Key AnimationCurve::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front();
    if (time >= keys.back().time) return keys.back();
    // The early returns leave only times strictly between the first and last key, so the search
    // finds neither begin nor end, and both after and the key before it exist.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Key& key) { return t < key.time; });
    const Key& b = *after;
    const Key& a = *(after - 1);
    const float span = b.time - a.time;
    // With keys of 10 at time 1 and 20 at time 3, time 1.5 gives t = 0.25 and the value 12.5.
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    // Both values are blended whatever the property; for alpha and rotation the animator reads
    // just the first.
    Key result{time, {Lerp(a.values[0], b.values[0], t), Lerp(a.values[1], b.values[1], t)}};
    return result;
}

base::Result<std::shared_ptr<const AnimatorController>> AnimatorController::Parse(
    const base::Json& json, std::string_view where) {
    const std::string at(where);
    if (!json.is_object()) return Fault(at, "an animator controller must be an object");
    auto controller = std::shared_ptr<AnimatorController>(new AnimatorController());

    if (const auto clips = json.find("clips"); clips != json.end()) {
        if (!clips->is_object()) return Fault(at, "\"clips\" must be an object");
        for (const auto& [name, body] : clips->items()) {
            auto clip = ParseClip(name, body, at + ".clips." + name);
            if (!clip) return clip.error();
            controller->m_clips.emplace(name, std::move(clip).value());
        }
    }
    const auto states = json.find("states");
    if (states == json.end() || !states->is_array() || states->empty()) {
        return Fault(at, "needs a non-empty \"states\" array");
    }
    for (size_t i = 0; i < states->size(); ++i) {
        const base::Json& body = (*states)[i];
        const std::string stateAt = at + ".states[" + std::to_string(i) + "]";
        State state;
        // A body that is not an object is treated as nameless, so the check below covers both
        // cases and the later reads can rely on an object.
        state.name =
            body.is_object() ? base::JsonReader::Find<std::string>(body, "name").value_or("") : "";
        if (state.name.empty()) return Fault(stateAt, "a state needs a \"name\"");
        // FindState answers the first match, so a second state of the same name could never be
        // reached.
        if (controller->FindState(state.name)) {
            return Fault(stateAt, "state \"" + state.name + "\" is defined twice");
        }
        if (auto clipName = base::JsonReader::Find<std::string>(body, "clip")) {
            const auto clip = controller->m_clips.find(*clipName);
            if (clip == controller->m_clips.end()) {
                return Fault(stateAt, "unknown clip \"" + *clipName + "\"");
            }
            // The controller owns the clip through m_clips, so this plain pointer is good for as
            // long as the controller lives. A state without "clip" keeps none and counts as having
            // zero length.
            state.clip = clip->second.get();
        }
        state.next = base::JsonReader::Find<std::string>(body, "next").value_or("");
        state.speed =
            static_cast<float>(base::JsonReader::Find<double>(body, "speed").value_or(1.0));
        controller->m_states.push_back(std::move(state));
    }
    // Checked once all states are read, so a state may hand on to one listed after it, and states
    // may form a circle. Animator::Advance dereferences the lookup of next and relies on this
    // check.
    for (const State& state : controller->m_states) {
        if (!state.next.empty() && !controller->FindState(state.next)) {
            return Fault(
                at, "state \"" + state.name + "\" goes on to unknown state \"" + state.next + "\"");
        }
    }
    if (const auto transitions = json.find("transitions"); transitions != json.end()) {
        if (!transitions->is_array()) return Fault(at, "\"transitions\" must be an array");
        for (size_t i = 0; i < transitions->size(); ++i) {
            const base::Json& body = (*transitions)[i];
            const std::string transitionAt = at + ".transitions[" + std::to_string(i) + "]";
            if (!body.is_object()) return Fault(transitionAt, "a transition must be an object");
            Transition transition;
            transition.from = base::JsonReader::Find<std::string>(body, "from").value_or("*");
            // Both "*" and a missing "from" are stored as empty, meaning any state. This cannot
            // clash with a real state, since empty names are refused above.
            if (transition.from == "*") transition.from.clear();
            transition.trigger = base::JsonReader::Find<std::string>(body, "trigger").value_or("");
            transition.to = base::JsonReader::Find<std::string>(body, "to").value_or("");
            if (transition.trigger.empty()) return Fault(transitionAt, "needs a \"trigger\"");
            // A missing "to" is caught here too: it reads as empty, and no state has an empty
            // name.
            if (!controller->FindState(transition.to)) {
                return Fault(transitionAt, "unknown state \"" + transition.to + "\"");
            }
            if (!transition.from.empty() && !controller->FindState(transition.from)) {
                return Fault(transitionAt, "unknown state \"" + transition.from + "\"");
            }
            controller->m_transitions.push_back(std::move(transition));
        }
    }
    // Without "defaultState" the first listed state is used; front() is valid because an empty
    // state list was refused earlier.
    controller->m_defaultState = base::JsonReader::Find<std::string>(json, "defaultState")
                                     .value_or(controller->m_states.front().name);
    if (!controller->FindState(controller->m_defaultState)) {
        return Fault(at, "unknown default state \"" + controller->m_defaultState + "\"");
    }
    return std::shared_ptr<const AnimatorController>(std::move(controller));
}

// The path also serves as the place in error messages, both for broken JSON and for faults found
// by Parse.
base::Result<std::shared_ptr<const AnimatorController>> AnimatorController::Load(
    const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return base::Error::Make(base::Error::Code::NotFound, path + ": cannot open");
    std::stringstream bytes;
    bytes << file.rdbuf();
    base::Result<base::Json> json = base::ParseJson(bytes.str(), path);
    if (!json) return json.error();
    return Parse(*json, path);
}

// The pointer leads into the controller's own list, so a caller must keep the controller alive
// while using it. An unknown name gives null.
const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
    for (const State& state : m_states) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

// Suppose trigger "hide" leads from any state to Idle and, listed later, from Open to Closed.
// Asked from Open, the search passes the first and answers Closed; from another state it answers
// Idle. Among equally specific transitions the first listed wins, and null means the trigger does
// nothing here.
const AnimatorController::Transition* AnimatorController::FindTransition(
    std::string_view from, std::string_view trigger) const {
    // A transition from the state itself wins over one from any state.
    const Transition* any = nullptr;
    for (const Transition& transition : m_transitions) {
        if (transition.trigger != trigger) continue;
        if (transition.from == from) return &transition;
        if (transition.from.empty() && !any) any = &transition;
    }
    return any;
}

}  // namespace engine::ui
