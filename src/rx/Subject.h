#pragma once

#include "engine/core/Event.h"
#include "rx/Observable.h"

namespace rx {

// Pushes each value it is given to every current observer. Not copyable: observers are bound
// to this object, which must outlive the observables made from it.
template <typename T>
class Subject {
public:
    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) { m_event.Invoke(value); }
    [[nodiscard]] Subscription Subscribe(typename Observable<T>::Observer observer) {
        return m_event.Subscribe(std::move(observer));
    }
    Observable<T> AsObservable() {
        return Observable<T>([this](typename Observable<T>::Observer observer) {
            return m_event.Subscribe(std::move(observer));
        });
    }
    bool hasObservers() const { return !m_event.empty(); }

private:
    engine::Event<const T&> m_event;
};

// A value that observers follow: a subscriber gets the current value at once and then every
// change. Setting the value it already has notifies no one, unless forced.
template <typename T>
class ReactiveProperty {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : m_value(std::move(initial)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& value() const { return m_value; }
    void SetValue(T value) {
        if (value == m_value) return;
        m_value = std::move(value);
        m_changed.Invoke(m_value);
    }
    void SetValueAndForceNotify(T value) {
        m_value = std::move(value);
        m_changed.Invoke(m_value);
    }

    [[nodiscard]] Subscription Subscribe(typename Observable<T>::Observer observer) {
        observer(m_value);
        return m_changed.Subscribe(std::move(observer));
    }
    Observable<T> AsObservable() {
        return Observable<T>([this](typename Observable<T>::Observer observer) {
            return Subscribe(std::move(observer));
        });
    }

private:
    T m_value{};
    engine::Event<const T&> m_changed;
};

}  // namespace rx
