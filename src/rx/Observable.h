#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Event.h"

namespace rx {

using engine::Subscription;

// The value of a stream that carries no data.
struct Unit {
    bool operator==(const Unit&) const = default;
};

// A source of values that observers subscribe to. Subscribing returns a Subscription; dropping
// it stops the deliveries. Everything runs on the main thread, synchronously, in the order
// values are pushed.
template <typename T>
class Observable {
public:
    using Observer = std::function<void(const T&)>;
    using SubscribeFunction = std::function<Subscription(Observer)>;

    Observable() = default;
    explicit Observable(SubscribeFunction subscribe) : m_subscribe(std::move(subscribe)) {}

    [[nodiscard]] Subscription Subscribe(Observer observer) const {
        return m_subscribe ? m_subscribe(std::move(observer)) : Subscription{};
    }

    // Drops the first `count` values.
    Observable Skip(int count) const {
        auto source = m_subscribe;
        return Observable([source, count](Observer observer) {
            auto seen = std::make_shared<int>(0);
            return source([seen, count, observer](const T& value) {
                if ((*seen)++ >= count) observer(value);
            });
        });
    }

    Observable Where(std::function<bool(const T&)> predicate) const {
        auto source = m_subscribe;
        return Observable([source, predicate](Observer observer) {
            return source([predicate, observer](const T& value) {
                if (predicate(value)) observer(value);
            });
        });
    }

    template <typename F>
    auto Select(F map) const -> Observable<std::decay_t<decltype(map(std::declval<const T&>()))>> {
        using U = std::decay_t<decltype(map(std::declval<const T&>()))>;
        auto source = m_subscribe;
        return Observable<U>([source, map](typename Observable<U>::Observer observer) {
            return source([map, observer](const T& value) { observer(map(value)); });
        });
    }

    // Delivers at most `count` values, then ignores the rest.
    Observable Take(int count) const {
        auto source = m_subscribe;
        return Observable([source, count](Observer observer) {
            auto left = std::make_shared<int>(count);
            return source([left, observer](const T& value) {
                if (*left <= 0) return;
                --*left;
                observer(value);
            });
        });
    }

    Observable First() const { return Take(1); }

    // Values of an engine event, as an observable.
    template <typename... Args>
    static Observable FromEvent(engine::Event<Args...>& event) {
        return Observable([&event](Observer observer) {
            return event.Subscribe([observer](Args... args) { observer(T{args...}); });
        });
    }

private:
    SubscribeFunction m_subscribe;
};

// Keeps subscriptions until it is dropped or cleared: a component holds one as a member so its
// subscriptions end with it.
class SubscriptionBag {
public:
    void Add(Subscription subscription) { m_subscriptions.push_back(std::move(subscription)); }
    SubscriptionBag& operator+=(Subscription subscription) {
        Add(std::move(subscription));
        return *this;
    }
    void Clear() { m_subscriptions.clear(); }
    size_t size() const { return m_subscriptions.size(); }

private:
    std::vector<Subscription> m_subscriptions;
};

}  // namespace rx
