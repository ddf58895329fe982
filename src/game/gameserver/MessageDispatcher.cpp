/*
 * Routes the values of a JSON reply to the handlers registered for their keys. Registration
 * appends to one list, and each reply is walked over that list twice, first for the "balancing_"
 * keys and then for the rest. Removal only flags an entry; flagged and ownerless entries are
 * skipped until a later registration erases them.
 */
#include "game/gameserver/MessageDispatcher.h"

#include "engine/base/Console.h"
#include "engine/base/Statics.h"

namespace VOSK::Online {

MessageDispatcher* MessageDispatcher::Instance() {
    static Resettable<MessageDispatcher> instance;
    return &*instance;
}

void MessageDispatcher::AddMessageObjectHandler(std::string message, const Tracked* owner,
                                                MessageObjectHandler handler) {
    AddHandler(std::move(message), owner, Kind::Any, std::move(handler));
}

void MessageDispatcher::AddHandler(std::string message, const Tracked* owner, Kind expected,
                                   MessageObjectHandler handler) {
    // Erasing moves entries, which would upset the position and the reference that Deliver holds,
    // so it happens only while no reply is being delivered.
    if (m_dispatchDepth == 0) std::erase_if(m_handlers, [](const Entry& entry) { return !entry.IsActive(); });
    const auto handlesIt = [&message](const Entry& entry) { return entry.IsActive() && entry.message == message; };
    if (std::ranges::any_of(m_handlers, handlesIt)) return;
    m_handlers.push_back({std::move(message), owner ? owner->GetLifetime() : nullptr, std::move(handler), expected});
}

std::optional<std::string> MessageDispatcher::FindMisshapenMessage(const Json& reply) const {
    for (const Entry& entry : m_handlers) {
        const Json& value = reply[entry.message];
        if (value.IsNull() || !entry.IsActive()) continue;
        if ((entry.expected == Kind::Object && !value.IsObject()) ||
            (entry.expected == Kind::Array && !value.IsArray())) {
            return entry.message;
        }
    }
    return std::nullopt;
}

void MessageDispatcher::RemoveMessageHandler(std::string_view message) {
    for (Entry& entry : m_handlers) entry.removed |= entry.message == message;
}

void MessageDispatcher::OnMessageReceived(const Json& reply) {
    // A count rather than a flag, since a handler may itself cause another reply to be delivered.
    // Deliver catches what handlers throw, so they cannot skip the decrement.
    ++m_dispatchDepth;
    Deliver(reply, true);
    Deliver(reply, false);
    --m_dispatchDepth;
}

void MessageDispatcher::Deliver(const Json& reply, bool balancing) {
    // By position, so that an entry which a handler adds is reached too.
    for (std::size_t index = 0; index < m_handlers.size(); ++index) {
        // Appending to a deque keeps references to its elements valid, so this one survives a
        // handler that registers another.
        const Entry& entry = m_handlers[index];
        const Json& value = reply[entry.message];
        if (value.IsNull() || !entry.IsActive() || entry.message.starts_with("balancing_") != balancing) continue;
        try {
            entry.handler(value);
        } catch (...) {
            Console::Exception("the handler of \"" + entry.message + "\"");
        }
    }
}

}  // namespace VOSK::Online
