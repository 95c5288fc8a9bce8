#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"
#include "base/Result.h"

namespace engine::ui {

// What an animation curve drives on its target object.
enum class AnimatedProperty {
    // The object's CanvasGroup alpha, else its Graphic's colour alpha. One value.
    Alpha,
    // The rectangle's anchored position. Two values.
    Position,
    // The local scale, x and y. Two values.
    Scale,
    // The rotation about z in degrees, counter-clockwise. One value.
    Rotation,
    Num
};

// One property of one object over time; keys are sorted by time and interpolated linearly,
// holding the first and last values outside them.
struct AnimationCurve {
    struct Key {
        float time = 0;
        float values[2] = {0, 0};
    };
    // "" is the animator's own object, "a/b" an object below it.
    std::string path;
    AnimatedProperty property = AnimatedProperty::Alpha;
    std::vector<Key> keys;

    int valueCount() const;
    // Values at a time (seconds).
    Key Sample(float time) const;
};

struct AnimationClip {
    std::string name;
    // Seconds; the last key's time unless given.
    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;
};

// Named states with their clips and the transitions between them, shared by every animator
// that plays it. Read from content JSON (see docs/ui.md):
//
//   {"defaultState": "Hidden",
//    "states": [{"name": "Open", "clip": "open", "next": "Shown", "speed": 1}, ...],
//    "transitions": [{"from": "*", "trigger": "Open", "to": "Open"}, ...],
//    "clips": {"open": {"length": 0.25, "loop": false,
//              "curves": [{"path": "Panel", "property": "scale",
//                          "keys": [[0, 0.8, 0.8], [0.25, 1, 1]]}]}}}
class AnimatorController {
public:
    struct State {
        std::string name;
        // Null for a state that animates nothing.
        const AnimationClip* clip = nullptr;
        // The state that follows when a non-looping clip has played to its end; empty: the
        // state holds its last frame.
        std::string next;
        float speed = 1;
    };
    struct Transition {
        // Empty: from any state.
        std::string from;
        std::string trigger;
        std::string to;
    };

    // Fails with ParseError naming `where` and the faulty member: unknown states, clips or
    // properties, keys of the wrong size, a missing default state.
    static base::Result<std::shared_ptr<const AnimatorController>> Parse(const base::Json& json,
                                                                         std::string_view where);
    static base::Result<std::shared_ptr<const AnimatorController>> Load(const std::string& path);

    const std::string& defaultState() const { return m_defaultState; }
    const State* FindState(std::string_view name) const;
    // The transition a trigger takes from a state; null when none.
    const Transition* FindTransition(std::string_view from, std::string_view trigger) const;
    const std::vector<State>& states() const { return m_states; }

private:
    std::string m_defaultState;
    std::vector<State> m_states;
    std::vector<Transition> m_transitions;
    std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> m_clips;
};

}  // namespace engine::ui
