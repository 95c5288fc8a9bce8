/*
 * Steps coroutines by checking what they wait for. The factory functions at the end describe a
 * wait, awaiting one stores it in the routine's promise, and Step resumes the routine once that
 * wait is over. Awaited routines form a chain, of which only the innermost is tested and resumed;
 * when it ends, control passes straight to its parent.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"

namespace engine {

// The frame held so far is destroyed first, and with it any child routine it was awaiting. The
// source is left empty.
Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

void Routine::Begin() {
    // The coroutine is created suspended, so nothing in its body runs before this.
    if (m_handle && !m_handle.done()) m_handle.resume();
}

namespace {

bool IsOver(const Routine::Wait& wait, Routine::Phase phase) {
    using Kind = Routine::Wait::Kind;
    switch (wait.kind) {
        case Kind::None:
            return true;
        case Kind::NextFrame:
            return phase == Routine::Phase::Update && Time::frameCount() >= wait.frame;
        case Kind::EndOfFrame:
            // Needs no frame number: a wait begun during Update ends in the same frame, and one
            // begun in this phase is first tested by the next frame's step.
            return phase == Routine::Phase::EndOfFrame;
        case Kind::Seconds:
            return phase == Routine::Phase::Update && Time::frameCount() >= wait.frame &&
                   Time::time() >= wait.resumeTime;
        case Kind::Until:
        case Kind::UntilInput:
            // The phase is tested first, so the predicate is not called in the end-of-frame pass.
            return phase == Routine::Phase::Update && wait.predicate();
        case Kind::While:
            return phase == Routine::Phase::Update && !wait.predicate();
        case Kind::Child:
        case Kind::Num:
            break;
    }
    return false;
}

}  // namespace

void Routine::Step(Phase phase) {
    if (isDone()) return;
    routine_detail::PromiseBase* leaf = &m_handle.promise();
    while (leaf->wait.kind == Wait::Kind::Child) leaf = leaf->wait.child;
    if (!IsOver(leaf->wait, phase)) return;
    // Cleared before resuming, because the body stores its next wait while it runs. The leaf must
    // not be touched afterwards: if it ends, its parent may already have destroyed it.
    leaf->wait = Wait{};
    leaf->self.resume();
}

double Routine::secondsToWake() const {
    if (isDone()) return std::numeric_limits<double>::infinity();
    const routine_detail::PromiseBase* leaf = &m_handle.promise();
    while (leaf->wait.kind == Wait::Kind::Child) leaf = leaf->wait.child;
    if (leaf->wait.kind == Wait::Kind::UntilInput) return std::numeric_limits<double>::infinity();
    if (leaf->wait.kind != Wait::Kind::Seconds) return 0.0;
    // With resumeTime 12.5 at game time 12 this gives 0.5; an overdue wait gives 0.
    return std::max(0.0, leaf->wait.resumeTime - Time::time());
}

namespace routine_detail {

bool WaitAwaiter::await_ready() {
    using Kind = Routine::Wait::Kind;
    switch (wait.kind) {
        case Kind::Until:
        case Kind::UntilInput:
            // True skips the suspension altogether, so a condition already met costs no frame.
            return wait.predicate();
        case Kind::While:
            return !wait.predicate();
        default:
            return false;
    }
}

}  // namespace routine_detail

routine_detail::WaitAwaiter NextFrame() {
    return {
        Routine::Wait{Routine::Wait::Kind::NextFrame, Time::frameCount() + 1, 0.0, {}, nullptr}};
}

routine_detail::WaitAwaiter EndOfFrame() {
    return {Routine::Wait{Routine::Wait::Kind::EndOfFrame, 0, 0.0, {}, nullptr}};
}

// The deadline is fixed when this is called: Seconds(0.5) on frame 100 at time 12 needs frame 101
// or later and time 12.5.
routine_detail::WaitAwaiter Seconds(double seconds) {
    // The frame rule keeps a zero wait from ending in the frame it began.
    return {Routine::Wait{
        Routine::Wait::Kind::Seconds, Time::frameCount() + 1, Time::time() + seconds, {}, nullptr}};
}

// The predicate is kept until the wait ends, so whatever it captures by reference must live that
// long.
routine_detail::WaitAwaiter Until(std::function<bool()> predicate) {
    return {Routine::Wait{Routine::Wait::Kind::Until, 0, 0.0, std::move(predicate), nullptr}};
}

routine_detail::WaitAwaiter UntilInput(std::function<bool()> predicate) {
    return {
        Routine::Wait{Routine::Wait::Kind::UntilInput, 0, 0.0, std::move(predicate), nullptr}};
}

routine_detail::WaitAwaiter While(std::function<bool()> predicate) {
    return {Routine::Wait{Routine::Wait::Kind::While, 0, 0.0, std::move(predicate), nullptr}};
}

}  // namespace engine
