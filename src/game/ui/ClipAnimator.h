#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/core/Result.h"

namespace engine {
class RectTransform;
}
namespace engine::ui {
class CanvasGroup;
}

namespace game {

// One value over time: keys in seconds, linear between them, held before the first and after
// the last.
struct AnimationCurve {
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };
    std::vector<Key> keys;

    bool empty() const { return keys.empty(); }
    float Evaluate(float time) const;
};

// A named clip of the dialog and tutorial animations: alpha of the animated object's canvas
// group, uniform scale and rotation (degrees) of its target rectangle.
struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds
    bool loop = false;
    AnimationCurve alpha, scale, rotation;

    // {"name": "Open", "length": 0.25, "loop": false, "alpha": [[0, 0], [0.2, 1]], ...}.
    // Fails, naming `where`, on a missing name, a negative length or a malformed key.
    static engine::Result<AnimationClip> FromJson(const engine::Json& json,
                                                  const std::string& where);
    // {"clips": [clip, ...]} from a file under the read-only data folder.
    static engine::Result<std::vector<AnimationClip>> LoadFile(const std::string& relativePath);
    static engine::Result<std::vector<AnimationClip>> ParseList(const engine::Json& json,
                                                                const std::string& where);
};

// A small animator of named states, one per clip, on one layer. A trigger plays the state of
// the same name from its start. Stands in for the engine's animator in the dialogs, the
// tutorial and the busy icon: they only fire triggers and wait for the normalized time of
// layer 0 to reach 1.
class ClipAnimator : public engine::Component {
public:
    void AddClip(AnimationClip clip);
    void AddClips(const std::vector<AnimationClip>& clips);
    bool HasState(const std::string& name) const;

    // Plays the state named like the trigger from its start and shows its first pose at once.
    // An unknown trigger is logged and changes nothing.
    void SetTrigger(const std::string& trigger);
    void Play(const std::string& state);

    // Time in the current state over its length on layer 0 (only 0 exists). With no state
    // playing, or a clip without length, 1: the animation counts as ended.
    float GetCurrentNormalizedTime(int layer) const;
    const std::string& currentState() const { return m_current; }

    // What the clips move; borrowed, on this object or below. Unset: the canvas group of this
    // object, if any, and this object's rectangle.
    engine::ui::CanvasGroup* m_alphaTarget = nullptr;
    engine::RectTransform* m_transformTarget = nullptr;

    void Awake() override;
    void Update() override;
    std::string typeName() const override { return "ClipAnimator"; }

private:
    const AnimationClip* CurrentClip() const;
    void Apply();

    std::vector<AnimationClip> m_clips;
    std::string m_current;
    float m_time = 0.0f;
};

}  // namespace game
