#include "engine/base/Event.h"

#include <algorithm>
#include <bit>

#include "engine/base/Console.h"

struct AEvent::Subscription {
    std::shared_ptr<Lifetime> owner;
    MethodKey method;
    Listener listener;
    bool removed = false;

    bool IsLive() const { return !removed && (!owner || owner->object); }
};

namespace {

/// The list to change. A raise in progress holds the list and keeps it as it started, so it is copied first; otherwise
/// it changes in place, as thousands of texts may come and go at once, each with its subscriptions.
template <class List>
std::shared_ptr<List> Editable(const std::shared_ptr<const List>& current) {
    if (!current) return std::make_shared<List>();
    if (current.use_count() > 1) return std::make_shared<List>(*current);
    // Every list is made here, as one that may change.
    return std::const_pointer_cast<List>(current);
}

template <class List>
void DropEnded(std::shared_ptr<const List>& current) {
    auto list = Editable(current);
    std::erase_if(*list, [](const auto& subscription) { return !subscription->IsLive(); });
    current = list->empty() ? nullptr : std::move(list);
}

/// Marks what matches as removed, which a raise in progress sees at once. Removed subscriptions leave the list once
/// they make up half of it, so that a removal costs about one walk.
template <class List, class Matches>
void Remove(std::shared_ptr<const List>& current, Matches matches) {
    if (!current) return;
    std::size_t removed = 0;
    bool found = false;
    for (const auto& subscription : *current) {
        if (!subscription->removed && matches(*subscription)) subscription->removed = found = true;
        removed += subscription->removed;
    }
    if (found && 2 * removed >= current->size()) DropEnded(current);
}

}  // namespace

void AEvent::Add(const Tracked* owner, MethodKey method, Listener listener) {
    const Lifetime* lifetime = owner ? owner->GetLifetime().get() : nullptr;
    if (m_subscriptions && method != MethodKey{}) {
        for (const auto& subscription : *m_subscriptions) {
            if (subscription->method == method && subscription->owner.get() == lifetime && subscription->IsLive())
                return;
        }
    }
    // Owners that end leave their subscriptions behind, which go whenever the list's length reaches a power of two.
    if (m_subscriptions && m_subscriptions->size() >= 16 && std::has_single_bit(m_subscriptions->size()))
        DropEnded(m_subscriptions);
    auto list = Editable(m_subscriptions);
    list->push_back(
        std::make_shared<Subscription>(owner ? owner->GetLifetime() : nullptr, method, std::move(listener)));
    m_subscriptions = std::move(list);
}

void AEvent::Remove(const Tracked* owner, MethodKey method) {
    const Lifetime* lifetime = owner ? owner->GetLifetime().get() : nullptr;
    ::Remove(m_subscriptions, [&](const Subscription& subscription) {
        return subscription.owner.get() == lifetime && subscription.method == method;
    });
}

void AEvent::Unsubscribe(const Tracked* owner) {
    const Lifetime* lifetime = owner ? owner->GetLifetime().get() : nullptr;
    ::Remove(m_subscriptions, [&](const Subscription& subscription) { return subscription.owner.get() == lifetime; });
}

void AEvent::Clear() {
    RemoveIf([](const Subscription&) { return true; });
}

bool AEvent::HasSubscribers() const {
    return m_subscriptions && std::ranges::any_of(*m_subscriptions, &Subscription::IsLive);
}

void AEvent::RemoveIf(const std::function<bool(const Subscription&)>& matches) {
    ::Remove(m_subscriptions, matches);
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
