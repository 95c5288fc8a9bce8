/*
 * Drives the game one frame at a time and works out how long the loop may rest between frames.
 * RunFrame is the core: it advances time, steps the scenes, polls requests, runs the component
 * passes, draws if needed and sweeps, then records when the next frame is due. The other Run
 * methods only repeat it, and idleSeconds reads the recorded time. The constructor installs this
 * run's clock and scenes in process-wide state, which the destructor releases.
 */
#include "engine/core/Player.h"

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ComponentLifecycle.h"
#include "engine/core/FrameSchedule.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The pointers are borrowed. The passes below still query components destroyed after the snapshot
// was taken, so these must stay allocated until the Sweep at the end of the frame.
std::vector<Component*> ActiveComponents(const SceneManager& scenes) {
    std::vector<Component*> components;
    scenes.VisitComponents(false, [&](Component& component) {
        components.push_back(&component);
        return true;
    });
    return components;
}

}  // namespace

Player::Player(std::unique_ptr<Clock> clock) : m_clock(std::move(clock)) {
    // Null for any other kind of clock; RunFrame uses that to decide whether to move the clock
    // itself.
    m_virtualClock = dynamic_cast<VirtualClock*>(m_clock.get());
    Time::Reset();
    Time::SetClock(m_clock.get());
    FrameSchedule::Reset();
    SceneManager::SetCurrent(&m_scenes);
    Application::ResetQuit();
}

Player::~Player() {
    // Unloading comes first, so components torn down here can still reach the current scene
    // manager and the clock.
    m_scenes.UnloadAll();
    // Cleared only if still ours: a Player created later may have installed its own scenes and
    // clock.
    if (SceneManager::current() == &m_scenes) SceneManager::SetCurrent(nullptr);
    if (Time::clock() == m_clock.get()) Time::SetClock(nullptr);
}

Scene* Player::Start(std::string_view firstScene) {
    return m_scenes.LoadSceneImmediately(firstScene);
}

void Player::RunFrame(float unscaledDeltaSeconds) {
    if (m_virtualClock) m_virtualClock->Advance(unscaledDeltaSeconds);
    Time::BeginFrame(unscaledDeltaSeconds);
    m_scenes.Step();
    beforeUpdate.Invoke();
    if (m_requestPump) {
        if (m_requestWait == RequestWait::UpToAFrame && m_requestPump->activeCount() > 0) {
            // Wait runs no completions, so the Poll below must follow it. The 16.67 ms frame is
            // truncated to 16.
            m_requestPump->Wait(static_cast<int>(DefaultFrameSeconds * 1000));
        }
        m_requestPump->Poll();
    }

    // Each pass takes its own snapshot and re-checks every component before calling it: a
    // call may destroy, disable or add others.
    for (Component* component : ActiveComponents(m_scenes)) {
        ComponentLifecycle::StartIfNeeded(*component);
    }
    for (Component* component : ActiveComponents(m_scenes)) {
        // A component added since the Start pass has not been started, so it is passed over here
        // until its Start has run.
        if (component->isActiveAndEnabled() && ComponentLifecycle::started(*component)) {
            component->Update();
        }
    }
    for (Component* component : ActiveComponents(m_scenes)) {
        // Routines ask only for an active object, not an enabled component, so disabling a
        // component does not halt its routines.
        if (!component->isDestroyed() && component->gameObject().activeInHierarchy()) {
            ComponentLifecycle::StepRoutines(*component, Routine::Phase::Update);
        }
    }
    for (Component* component : ActiveComponents(m_scenes)) {
        if (component->isActiveAndEnabled() && ComponentLifecycle::started(*component)) {
            component->LateUpdate();
        }
    }
    for (Component* component : ActiveComponents(m_scenes)) {
        if (!component->isDestroyed() && component->gameObject().activeInHierarchy()) {
            ComponentLifecycle::StepRoutines(*component, Routine::Phase::EndOfFrame);
        }
    }
    if (FrameSchedule::dirty()) {
        // Cleared first: a change made while drawing is drawn by the next frame.
        FrameSchedule::ClearDirty();
        render.Invoke();
        ++m_drawnFrames;
    }
    // Comes after the last pass and the drawing, when no snapshot from this frame is in use any
    // more.
    m_scenes.Sweep();
    ScheduleNextFrame();
}

void Player::ScheduleNextFrame() {
    double wake = FrameSchedule::TakeWake();
    if (m_scenes.hasPendingOperations()) wake = 0.0;
    const float scale = Time::timeScale();
    for (Component* component : ActiveComponents(m_scenes)) {
        if (wake <= 0.0) break;
        if (component->isDestroyed()) continue;
        // Routine waits are in game seconds and are divided by the time scale to get real ones: 2
        // s at scale 0.5 is 4 s. At scale 0 a timed wait cannot end, so it asks for no frame.
        const double routineWake = ComponentLifecycle::RoutinesWakeIn(*component);
        if (routineWake <= 0.0) {
            wake = 0.0;
        } else if (routineWake < FrameSchedule::Never && scale > 0.0f) {
            wake = std::min(wake, routineWake / scale);
        }
    }
    // Kept as a point in time, not a length, so idleSeconds shrinks as real time passes.
    m_nextFrameDue = m_clock->realtimeSeconds() + wake;
}

double Player::idleSeconds() const {
    // Read afresh on each call, so a request made between frames can shorten the rest.
    const double fromRequests = FrameSchedule::wakeIn();
    const double fromLastFrame = std::max(0.0, m_nextFrameDue - m_clock->realtimeSeconds());
    return std::min(fromRequests, fromLastFrame);
}

void Player::RunFrames(int count, float deltaSeconds) {
    for (int i = 0; i < count && !Application::quitRequested(); ++i) RunFrame(deltaSeconds);
}

void Player::RunFor(double seconds, float deltaSeconds) {
    double left = seconds;
    // 1 s in steps of 0.4 runs 0.4, 0.4 and 0.2; a remainder of a nanosecond or less is dropped.
    // The step must be above zero, or the time left would not shrink.
    while (left > 1e-9 && !Application::quitRequested()) {
        const float step = static_cast<float>(std::min<double>(left, deltaSeconds));
        RunFrame(step);
        left -= step;
    }
}

bool Player::RunUntil(const std::function<bool()>& predicate, int maxFrames, float deltaSeconds) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        RunFrame(deltaSeconds);
    }
    // Checked once more for the effect of the last frame; with maxFrames 0 this is the only check.
    return predicate();
}

void Player::SetRequestPump(std::unique_ptr<RequestPump> pump, RequestWait wait) {
    m_requestPump = std::move(pump);
    m_requestWait = wait;
}

void Player::SetPaused(bool paused) {
    if (Application::isPaused() == paused) return;
    for (Component* component : ActiveComponents(m_scenes)) {
        // Runs before the flag changes, so Application::isPaused() still gives the old state
        // inside the callback.
        if (component->isActiveAndEnabled()) component->OnApplicationPause(paused);
    }
    Application::SetPaused(paused);
}

}  // namespace engine
