#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Handle.h"

/// What all events share, whatever their arguments.
class AEvent {
public:
    AEvent() = default;
    /// A copy starts without subscribers.
    AEvent(const AEvent&) {}
    AEvent& operator=(const AEvent&) { return *this; }
    ~AEvent() { Clear(); }

    /// Drops every subscription of the owner.
    void Unsubscribe(const Tracked* owner);
    void Clear();
    bool HasSubscribers() const;

protected:
    using MethodKey = std::array<char, 2 * sizeof(void*)>;
    using Listener = std::function<void(void* arguments)>;

    template <class Method>
    static MethodKey KeyOf(Method method) {
        static_assert(sizeof(Method) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(Method));
        return key;
    }

    void Add(const Tracked* owner, MethodKey method, Listener listener);
    void Remove(const Tracked* owner, MethodKey method);
    void Call(void* arguments) const;

private:
    struct Subscription;
    using List = std::vector<std::shared_ptr<Subscription>>;

    void RemoveIf(const std::function<bool(const Subscription&)>& matches);

    // Replaced on every change, so that a raise in progress keeps the list it started with.
    std::shared_ptr<const List> m_subscriptions;
};

/// Calls its subscribers in the order in which they subscribed. A subscription ends with its owner. While the event
/// is being raised, a listener that is removed is not called any more and one that is added waits for the next raise.
/// A listener's exception is logged and the others still run.
template <class... Args>
class Event : public AEvent {
public:
    using AEvent::Unsubscribe;

    /// The method takes all of the event's arguments or none. Subscribing it again changes nothing.
    template <class Owner, class Method, class Class>
    void Subscribe(Owner* owner, Method Class::* method) {
        Add(owner, KeyOf(method), [owner, method](void* arguments) {
            if constexpr (std::is_invocable_v<decltype(method), Owner*, const Args&...>) {
                std::apply([&](const Args&... values) { (owner->*method)(values...); }, Unpack(arguments));
            } else {
                (owner->*method)();
            }
        });
    }

    /// With a null owner the listener stays for as long as the event.
    void Subscribe(const Tracked* owner, std::function<void(const Args&...)> listener) {
        Add(owner, {}, [listener = std::move(listener)](void* arguments) { std::apply(listener, Unpack(arguments)); });
    }

    template <class Method, class Class>
    void Unsubscribe(const Tracked* owner, Method Class::* method) {
        Remove(owner, KeyOf(method));
    }

    void Raise(const Args&... values) const {
        Arguments arguments(values...);
        Call(&arguments);
    }

private:
    using Arguments = std::tuple<const Args&...>;
    static Arguments& Unpack(void* arguments) { return *static_cast<Arguments*>(arguments); }
};
