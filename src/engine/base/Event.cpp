#include "engine/base/Event.h"

#include <algorithm>

#include "engine/base/Console.h"

struct AEvent::Subscription {
    std::shared_ptr<Lifetime> owner;
    MethodKey method;
    Listener listener;
    bool removed = false;

    bool IsLive() const { return !removed && (!owner || owner->object); }
    bool IsOf(const Tracked* candidate) const { return candidate ? owner == candidate->GetLifetime() : !owner; }
};

void AEvent::Add(const Tracked* owner, MethodKey method, Listener listener) {
    auto list = std::make_shared<List>();
    if (m_subscriptions) {
        for (const auto& subscription : *m_subscriptions) {
            if (!subscription->IsLive()) continue;
            if (method != MethodKey{} && subscription->method == method && subscription->IsOf(owner)) return;
            list->push_back(subscription);
        }
    }
    list->push_back(
        std::make_shared<Subscription>(owner ? owner->GetLifetime() : nullptr, method, std::move(listener)));
    m_subscriptions = std::move(list);
}

void AEvent::Remove(const Tracked* owner, MethodKey method) {
    RemoveIf(
        [&](const Subscription& subscription) { return subscription.IsOf(owner) && subscription.method == method; });
}

void AEvent::Unsubscribe(const Tracked* owner) {
    RemoveIf([&](const Subscription& subscription) { return subscription.IsOf(owner); });
}

void AEvent::Clear() {
    RemoveIf([](const Subscription&) { return true; });
}

bool AEvent::HasSubscribers() const {
    return m_subscriptions && std::ranges::any_of(*m_subscriptions, &Subscription::IsLive);
}

void AEvent::RemoveIf(const std::function<bool(const Subscription&)>& matches) {
    if (!m_subscriptions) return;
    List kept;
    for (const auto& subscription : *m_subscriptions) {
        subscription->removed |= matches(*subscription);
        if (subscription->IsLive()) kept.push_back(subscription);
    }
    m_subscriptions = kept.empty() ? nullptr : std::make_shared<List>(std::move(kept));
}

void AEvent::Call(void* arguments) const {
    // A listener may destroy the event itself, so nothing below touches a member.
    const auto subscriptions = m_subscriptions;
    if (!subscriptions) return;
    for (const auto& subscription : *subscriptions) {
        if (!subscription->IsLive()) continue;
        try {
            subscription->listener(arguments);
        } catch (...) {
            Console::Exception("an event's listener");
        }
    }
}
