#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// A resumable step sequence written as a C++20 coroutine. A component starts it with
// Component::StartRoutine, which runs it at once up to its first wait; the engine then resumes
// it once a frame when its wait is over. Inside, a routine awaits NextFrame(), EndOfFrame(),
// Seconds(s), Until(pred), While(pred) or another Routine (which starts at once and resumes the
// awaiting routine when it ends). Destroying a Routine destroys its frame and the frames of the
// routines it awaits, so a routine may capture `this` of its component safely.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What a suspended routine waits for.
    struct Wait {
        enum class Kind { None, NextFrame, EndOfFrame, Seconds, Until, While, Child, Num };
        Kind kind = Kind::None;
        std::int64_t frame = 0;   // NextFrame: resume at this frame or later
        double resumeTime = 0.0;  // Seconds: resume when the game time reaches this
        std::function<bool()> predicate;
        promise_type* child = nullptr;
    };

    struct promise_type {
        Wait wait;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle handle) noexcept {
                    auto next = handle.promise().continuation;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(m_handle); }
    bool isDone() const { return !m_handle || m_handle.done(); }

    // Runs the routine from its start up to its first wait. Called once.
    void Begin();
    // Resumes the innermost awaited routine if its wait is over in this phase.
    enum class Phase { Update, EndOfFrame, Num };
    void Step(Phase phase);
    // Seconds of game time until the innermost wait can be over: 0 for waits checked every
    // frame, infinity once done.
    double secondsToWake() const;

    // Awaiting a routine starts it at once; the awaiting routine goes on when it ends.
    auto operator co_await() && {
        struct ChildAwaiter {
            Routine child;
            bool await_ready() const { return child.isDone(); }
            std::coroutine_handle<> await_suspend(Handle parent) {
                child.m_handle.promise().continuation = parent;
                parent.promise().wait =
                    Wait{Wait::Kind::Child, 0, 0.0, {}, &child.m_handle.promise()};
                return child.m_handle;
            }
            void await_resume() {}
        };
        return ChildAwaiter{std::move(*this)};
    }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}

    Handle m_handle;
};

namespace routine_detail {
struct WaitAwaiter {
    Routine::Wait wait;
    bool await_ready();
    void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }
    void await_resume() {}
};
}  // namespace routine_detail

// Resumes on the next frame's update.
routine_detail::WaitAwaiter NextFrame();
// Resumes after this frame has been updated and before it is drawn.
routine_detail::WaitAwaiter EndOfFrame();
// Resumes once this many seconds of game time have passed (at the earliest next frame).
routine_detail::WaitAwaiter Seconds(double seconds);
// Goes on at once if the predicate holds, else checks it once a frame.
routine_detail::WaitAwaiter Until(std::function<bool()> predicate);
// Waits frame by frame while the predicate holds.
routine_detail::WaitAwaiter While(std::function<bool()> predicate);

}  // namespace engine
