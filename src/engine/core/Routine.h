#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace engine {

// A resumable step sequence written as a C++20 coroutine. A component starts it with
// Component::StartRoutine, which runs it at once up to its first wait; the engine then resumes
// it once a frame when its wait is over. Inside, a routine awaits NextFrame(), EndOfFrame(),
// Seconds(s), Until(pred), While(pred) or another Routine (which starts at once and resumes the
// awaiting routine when it ends). Destroying a Routine destroys its frame and the frames of the
// routines it awaits, so a routine may capture `this` of its component safely.
class Routine;

namespace routine_detail {

struct PromiseBase;

// What a suspended routine waits for.
struct Wait {
    enum class Kind { None, NextFrame, EndOfFrame, Seconds, Until, UntilInput, While, Child, Num };
    Kind kind = Kind::None;
    std::int64_t frame = 0;   // NextFrame: resume at this frame or later
    double resumeTime = 0.0;  // Seconds: resume when the game time reaches this
    std::function<bool()> predicate;
    PromiseBase* child = nullptr;
};

// The part of a routine's frame the engine steps: what it waits for, whom to resume when it
// ends, and how to resume it. Routine and Co<T> differ only in what they return.
struct PromiseBase {
    Wait wait;
    std::coroutine_handle<> continuation;
    std::coroutine_handle<> self;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> handle) noexcept {
            auto next = handle.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { std::terminate(); }
};

// Awaiting a routine from another starts it at once; the awaiting one goes on when it ends.
template <typename Promise, typename ParentPromise>
std::coroutine_handle<> StartChild(std::coroutine_handle<Promise> child,
                                   std::coroutine_handle<ParentPromise> parent) {
    child.promise().continuation = parent;
    parent.promise().wait = Wait{Wait::Kind::Child, 0, 0.0, {}, &child.promise()};
    return child;
}

}  // namespace routine_detail

// A resumable step sequence written as a C++20 coroutine. A component starts it with
// Component::StartRoutine, which runs it at once up to its first wait; the engine then resumes
// it once a frame when its wait is over. Inside, a routine awaits NextFrame(), EndOfFrame(),
// Seconds(s), Until(pred), While(pred), another Routine or a Co<T> (which start at once and
// resume the awaiting routine when they end). Destroying a Routine destroys its frame and the
// frames of the routines it awaits, so a routine may capture `this` of its component safely.
class [[nodiscard]] Routine {
public:
    using Wait = routine_detail::Wait;

    struct promise_type : routine_detail::PromiseBase {
        Routine get_return_object() {
            auto handle = std::coroutine_handle<promise_type>::from_promise(*this);
            self = handle;
            return Routine(handle);
        }
        void return_void() {}
    };
    using Handle = std::coroutine_handle<promise_type>;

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
    // frame, infinity once done or while it waits for input.
    double secondsToWake() const;

    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    explicit Routine(Handle handle) : m_handle(handle) {}

    Handle m_handle;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const { return child.isDone(); }
    template <typename ParentPromise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<ParentPromise> parent) {
        return routine_detail::StartChild(child.m_handle, parent);
    }
    void await_resume() {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

// A routine that ends with a value: `T value = co_await CoSomething();` inside a Routine or
// another Co. Like a Routine it starts when awaited and runs up to its first wait at once;
// destroying it destroys its frame. It must end with `co_return value;`.
template <typename T>
class [[nodiscard]] Co {
public:
    struct promise_type : routine_detail::PromiseBase {
        std::optional<T> value;

        Co get_return_object() {
            auto handle = std::coroutine_handle<promise_type>::from_promise(*this);
            self = handle;
            return Co(handle);
        }
        void return_value(T result) { value.emplace(std::move(result)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Co(Co&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Co& operator=(Co&& other) noexcept {
        if (this != &other) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Co(const Co&) = delete;
    Co& operator=(const Co&) = delete;
    ~Co() {
        if (m_handle) m_handle.destroy();
    }

    struct ValueAwaiter {
        Co co;
        bool await_ready() const { return false; }
        template <typename ParentPromise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<ParentPromise> parent) {
            return routine_detail::StartChild(co.m_handle, parent);
        }
        T await_resume() { return std::move(*co.m_handle.promise().value); }
    };
    ValueAwaiter operator co_await() && { return ValueAwaiter{std::move(*this)}; }

private:
    explicit Co(Handle handle) : m_handle(handle) {}

    Handle m_handle;
};

namespace routine_detail {
struct WaitAwaiter {
    Wait wait;
    bool await_ready();
    template <typename Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        handle.promise().wait = std::move(wait);
    }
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
// As Until, for a predicate that only the player's input can make true (a tap): it is checked on
// every frame that runs, but asks for none, so a still screen waiting on it lets the loop sleep.
routine_detail::WaitAwaiter UntilInput(std::function<bool()> predicate);
// Waits frame by frame while the predicate holds.
routine_detail::WaitAwaiter While(std::function<bool()> predicate);

}  // namespace engine
