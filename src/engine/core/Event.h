#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Ends a subscription when dropped (or on Dispose). Outliving the event is safe.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : m_dispose(std::move(dispose)) {}
    Subscription(Subscription&& other) noexcept : m_dispose(std::exchange(other.m_dispose, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            m_dispose = std::exchange(other.m_dispose, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }

    void Dispose() {
        if (auto dispose = std::exchange(m_dispose, {})) dispose();
    }

private:
    std::function<void()> m_dispose;
};

// A list of handlers called in the order they were added. Handlers may add or remove handlers
// (or drop their own subscription) while the event runs: a removed handler is not called again,
// one added runs from the next Invoke.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : m_state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const std::uint64_t id = Add(std::move(handler));
        return Subscription([weak = std::weak_ptr<State>(m_state), id] {
            if (auto state = weak.lock()) Erase(*state, id);
        });
    }

    // For handlers that live as long as the event; returns an id for Remove.
    std::uint64_t Add(Handler handler) {
        const std::uint64_t id = ++m_state->nextId;
        m_state->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    void Remove(std::uint64_t id) { Erase(*m_state, id); }
    void Clear() { m_state->handlers.clear(); }
    bool empty() const { return m_state->handlers.empty(); }

    void Invoke(Args... args) const {
        const auto snapshot = m_state->handlers;
        for (const auto& entry : snapshot) {
            if (Contains(*m_state, entry.id)) (*entry.handler)(args...);
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Entry> handlers;
        std::uint64_t nextId = 0;
    };

    static void Erase(State& state, std::uint64_t id) {
        std::erase_if(state.handlers, [id](const Entry& e) { return e.id == id; });
    }
    static bool Contains(const State& state, std::uint64_t id) {
        return std::any_of(state.handlers.begin(), state.handlers.end(),
                           [id](const Entry& e) { return e.id == id; });
    }

    std::shared_ptr<State> m_state;
};

}  // namespace engine
