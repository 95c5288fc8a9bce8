#pragma once

#include <functional>
#include <map>
#include <memory>

namespace novel {

// Ends a subscription when dropped. Outliving the signal is fine.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : m_cancel(std::move(other.m_cancel)) {
        other.m_cancel = nullptr;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            m_cancel = std::move(other.m_cancel);
            other.m_cancel = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    void Cancel() {
        if (m_cancel) m_cancel();
        m_cancel = nullptr;
    }

private:
    std::function<void()> m_cancel;
};

// A list of handlers called in subscription order. Handlers may subscribe or cancel while the
// signal is being emitted; the change applies from the next emit.
template <typename... Args>
class Signal {
public:
    Signal() : m_handlers(std::make_shared<Handlers>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> handler) {
        const int id = m_nextId++;
        m_handlers->emplace(id, std::move(handler));
        std::weak_ptr<Handlers> weak = m_handlers;
        return Subscription([weak, id] {
            if (auto handlers = weak.lock()) handlers->erase(id);
        });
    }

    void Emit(Args... args) const {
        const Handlers snapshot = *m_handlers;
        for (const auto& [id, handler] : snapshot) handler(args...);
    }

private:
    using Handlers = std::map<int, std::function<void(Args...)>>;
    std::shared_ptr<Handlers> m_handlers;
    int m_nextId = 0;
};

}  // namespace novel
