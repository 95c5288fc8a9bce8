/*
 * Animates an object's position or scale through a component placed on it. Begin reuses a live
 * tween of the wanted kind or adds one, then records where it starts and ends. Update adds up
 * frame time, eases the progress and writes the blend of both ends through Apply until the
 * progress reaches 1.
 */
#include "rx/Tween.h"

#include "engine/core/FrameSchedule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace rx {
namespace {

// Each curve maps 0 to 0 and 1 to 1. At 0.5 EaseOutQuad gives 0.75; at 0.25 EaseInOutQuad gives
// 0.125.
float Eased(TweenParameters::Ease ease, float t) {
    switch (ease) {
        case TweenParameters::Ease::Linear:
            return t;
        case TweenParameters::Ease::EaseOutQuad:
            return 1 - (1 - t) * (1 - t);
        case TweenParameters::Ease::EaseInOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case TweenParameters::Ease::Num:
            break;
    }
    return t;
}

}  // namespace

Tween& Tween::MoveTo(engine::GameObject& target, TweenParameters parameters) {
    return Begin(target, Kind::Move, std::move(parameters));
}

Tween& Tween::ScaleTo(engine::GameObject& target, TweenParameters parameters) {
    return Begin(target, Kind::Scale, std::move(parameters));
}

void Tween::Stop(engine::GameObject& target) {
    for (Tween* tween : target.GetComponentsInChildren<Tween>(true)) {
        // Tweens on other objects keep running. A stopped tween does not call its onComplete.
        if (&tween->gameObject() == &target) tween->m_running = false;
    }
}

Tween& Tween::Begin(engine::GameObject& target, Kind kind, TweenParameters parameters) {
    Tween* tween = nullptr;
    for (const auto& component : target.components()) {
        auto* candidate = dynamic_cast<Tween*>(component.get());
        if (candidate && !candidate->isDestroyed() && candidate->m_kind == kind) tween = candidate;
    }
    if (!tween) {
        tween = &target.AddComponent<Tween>();
        tween->m_kind = kind;
    }
    // Must precede Current, which reads isLocal. It also discards the callback of a tween being
    // replaced.
    tween->m_parameters = std::move(parameters);
    tween->m_from = tween->Current();
    const TweenParameters& p = tween->m_parameters;
    tween->m_to = {p.x.value_or(tween->m_from.x), p.y.value_or(tween->m_from.y),
                   p.z.value_or(tween->m_from.z)};
    tween->m_elapsed = 0.0f;
    tween->m_running = true;
    if (p.time <= 0 && p.delay <= 0) tween->Update();
    return *tween;
}

engine::Vector3 Tween::Current() const {
    const auto& transform = gameObject().transform();
    if (m_kind == Kind::Scale) return transform.localScale();
    return m_parameters.isLocal ? transform.localPosition() : transform.position();
}

void Tween::Apply(engine::Vector3 value) {
    auto& transform = gameObject().transform();
    if (m_kind == Kind::Scale) {
        transform.SetLocalScale(value);
    } else if (m_parameters.isLocal) {
        transform.SetLocalPosition(value);
    } else {
        transform.SetPosition(value);
    }
}

void Tween::Update() {
    if (!m_running) return;
    // Also through the delay: the loop must not sleep past the start.
    engine::FrameSchedule::RequestFrame();
    m_elapsed += engine::Time::deltaTime();
    const float active = m_elapsed - m_parameters.delay;
    if (active < 0) return;
    // A zero duration jumps to the end instead of dividing by zero. With delay 0.5 and time 0.5,
    // an elapsed 0.75 gives t = 0.5.
    const float t = m_parameters.time <= 0 ? 1.0f : engine::Clamp01(active / m_parameters.time);
    const float e = Eased(m_parameters.ease, t);
    Apply({engine::Lerp(m_from.x, m_to.x, e), engine::Lerp(m_from.y, m_to.y, e),
           engine::Lerp(m_from.z, m_to.z, e)});
    if (t >= 1.0f) {
        // State is cleared and the callback moved out before the call, because the callback may
        // start a new tween that reuses this component.
        m_running = false;
        if (auto done = std::move(m_parameters.onComplete)) done();
    }
}

}  // namespace rx
