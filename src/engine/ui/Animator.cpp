/*
 * Runs an AnimatorController's states over time and writes the current clip's pose onto game
 * objects. The current state and the seconds spent in it are the shared core: every move to a
 * state goes through Enter, and Apply turns the pair into a pose. Each frame, Update picks the
 * clock and Advance takes waiting triggers, adds the time, follows states that hand on to another,
 * applies the pose and asks for a further frame if one is needed. The state pointer points into
 * the controller, so it is good only while m_controller holds it.
 */
#include "engine/ui/Animator.h"

#include <cmath>

#include "base/Log.h"
#include "engine/core/FrameSchedule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    // Reset before the null check, because the old pointer led into the controller just replaced.
    // With a null controller the animator then stays idle.
    m_state = nullptr;
    m_triggers.clear();
    if (!m_controller) return;
    // Parse refuses a controller whose default state is unknown, so the lookup can be
    // dereferenced.
    Enter(*m_controller->FindState(m_controller->defaultState()), 0);
    Apply();
}

void Animator::SetTrigger(std::string_view name) {
    // The triggers form a set, so setting one twice before it is used still counts once.
    m_triggers.emplace(name);
    ConsumeTriggers();
    // Entering a state does not pose it; the next Advance does. The request wakes a loop that may
    // be sleeping on a finished clip.
    FrameSchedule::RequestFrame();
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto found = m_triggers.find(name); found != m_triggers.end()) m_triggers.erase(found);
}

bool Animator::IsTriggerSet(std::string_view name) const { return m_triggers.contains(name); }

bool Animator::HasState(std::string_view name) const {
    return m_controller && m_controller->FindState(name);
}

bool Animator::Play(std::string_view name, float normalizedTime) {
    const AnimatorController::State* state = m_controller ? m_controller->FindState(name) : nullptr;
    if (!state) {
        base::Log::Warning("Animator on " + gameObject().path() + ": no state \"" +
                           std::string(name) + "\"");
        return false;
    }
    const float length = state->clip ? state->clip->length : 0;
    Enter(*state, normalizedTime * length);
    Apply();
    return true;
}

Animator::StateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (layer != 0 || !m_state) return {};
    StateInfo info;
    info.name = m_state->name;
    info.length = m_state->clip ? m_state->clip->length : 0;
    info.loop = m_state->clip && m_state->clip->loop;
    const float played = m_time * std::fabs(m_state->speed);
    // A 2 s clip at state speed 0.5 has played 1.5 s after 3 s, which gives 0.75. Zero length
    // would divide by zero, so it starts at 1, already finished.
    info.normalizedTime = info.length > 0 ? played / info.length : 1.0f + played;
    return info;
}

void Animator::Enter(const AnimatorController::State& state, float seconds) {
    m_state = &state;
    m_time = seconds;
}

void Animator::ConsumeTriggers() {
    if (!m_controller || !m_state) return;
    // Each trigger moves at most once; a chain of transitions needs a trigger per step.
    for (auto it = m_triggers.begin(); it != m_triggers.end();) {
        // Triggers are tried in name order, each from the state the previous one led to. One
        // skipped before a move is not tried again until the next call.
        const AnimatorController::Transition* transition =
            m_controller->FindTransition(m_state->name, *it);
        if (!transition) {
            ++it;
            continue;
        }
        Enter(*m_controller->FindState(transition->to), 0);
        it = m_triggers.erase(it);
    }
}

void Animator::OnEnable() {
    // Only an enable that follows a disable restarts; the first one keeps the state SetController
    // entered.
    const bool restart = m_wasDisabled && !m_keepStateOnDisable && m_controller;
    m_wasDisabled = false;
    if (!restart) return;
    Enter(*m_controller->FindState(m_controller->defaultState()), 0);
    Apply();
}

void Animator::OnDisable() {
    m_wasDisabled = true;
    if (!m_keepStateOnDisable) m_triggers.clear();
}

void Animator::Update() {
    const float delta =
        m_updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Advance(delta);
}

void Animator::Advance(float seconds) {
    if (!m_controller || !m_state) return;
    // Triggers come before the time step, so the step counts towards the state they lead to.
    ConsumeTriggers();
    m_time += seconds * m_speed;
    // A non-looping state with a follower moves on at its end, keeping the extra time.
    for (int hops = 0; hops < 8 && !m_state->next.empty(); ++hops) {
        // The cap of 8 moves per call ends the loop even when states of zero length hand on to
        // each other in a circle.
        const float length = m_state->clip ? m_state->clip->length : 0;
        const bool loops = m_state->clip && m_state->clip->loop;
        const float played = m_time * std::fabs(m_state->speed);
        if (loops || played < length) break;
        // Played time is turned back into unscaled state time: length 1, speed 2 and m_time 0.75
        // give played 1.5 and extra 0.25. A speed of 0 cannot reach the division, since played
        // stays 0 and the loop breaks above.
        const float extra = length > 0 ? (played - length) / std::fabs(m_state->speed) : 0;
        Enter(*m_controller->FindState(m_state->next), extra);
    }
    Apply();
    // A looping clip, one still playing, or one that hands on to another keeps the frames
    // coming; a finished clip holds its last pose and lets the loop sleep.
    const AnimationClip* clip = m_state->clip;
    const bool playing = clip && (clip->loop || m_time * std::fabs(m_state->speed) < clip->length);
    // At animator speed 0 the pose cannot change, so no frames are requested.
    if ((playing || !m_state->next.empty()) && m_speed != 0.0f) FrameSchedule::RequestFrame();
}

void Animator::Apply() {
    const AnimationClip* clip = m_state ? m_state->clip : nullptr;
    if (!clip) return;
    float time = m_time * m_state->speed;
    // With length 2 and speed -1, m_time 0.5 samples at 1.5. In a looping clip m_time 2.5 gives
    // -0.5, which the wrap below brings to 1.5. Clips that do not loop need no clamp, as Sample
    // holds the end keys.
    if (m_state->speed < 0) time = clip->length + time;  // played backwards from the end
    if (clip->loop && clip->length > 0) {
        time = std::fmod(time, clip->length);
        if (time < 0) time += clip->length;
    }
    for (const AnimationCurve& curve : clip->curves) {
        // An empty path means the animator's own object. Targets are looked up at each Apply, and
        // a curve whose target is not found is skipped without stopping the others.
        GameObject* target = curve.path.empty() ? &gameObject() : gameObject().Find(curve.path);
        if (!target) continue;
        const AnimationCurve::Key value = curve.Sample(time);
        RectTransform& rect = target->transform();
        switch (curve.property) {
            case AnimatedProperty::Alpha:
                // A CanvasGroup takes precedence; the object's Graphic is faded only when there is
                // no group.
                if (auto* group = target->GetComponent<CanvasGroup>()) {
                    group->SetAlpha(value.values[0]);
                } else if (auto* graphic = target->GetComponent<Graphic>()) {
                    graphic->SetAlpha(value.values[0]);
                }
                break;
            case AnimatedProperty::Position:
                rect.SetAnchoredPosition({value.values[0], value.values[1]});
                break;
            case AnimatedProperty::Scale:
                rect.SetLocalScale({value.values[0], value.values[1], rect.localScale().z});
                break;
            case AnimatedProperty::Rotation:
                rect.SetLocalRotation(value.values[0]);
                break;
            case AnimatedProperty::Num:
                break;
        }
    }
}

}  // namespace engine::ui
