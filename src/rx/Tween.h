#pragma once

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"

namespace engine {
class GameObject;
}

namespace rx {

// Named parameters of a move or scale: the axes to change (others keep their value), the
// duration in seconds, a delay, whether positions are local, the easing and a callback at the
// end.
struct TweenParameters {
    enum class Ease { Linear, EaseOutQuad, EaseInOutQuad, Num };

    std::optional<float> x, y, z;
    float time = 1.0f;
    float delay = 0.0f;
    bool isLocal = false;
    Ease ease = Ease::EaseOutQuad;
    std::function<void()> onComplete;
};

// Moves or scales its object over frames toward a target. One tween of each kind runs per
// object; starting another of the same kind replaces it from the current value.
class Tween : public engine::Component {
public:
    enum class Kind { Move, Scale, Num };

    static Tween& MoveTo(engine::GameObject& target, TweenParameters parameters);
    static Tween& ScaleTo(engine::GameObject& target, TweenParameters parameters);
    // Stops every tween on the object where it stands.
    static void Stop(engine::GameObject& target);

    bool isRunning() const { return m_running; }
    Kind kind() const { return m_kind; }

    void Update() override;

private:
    static Tween& Begin(engine::GameObject& target, Kind kind, TweenParameters parameters);
    engine::Vector3 Current() const;
    void Apply(engine::Vector3 value);

    Kind m_kind = Kind::Move;
    TweenParameters m_parameters;
    engine::Vector3 m_from, m_to;
    float m_elapsed = 0.0f;
    bool m_running = false;
};

}  // namespace rx
