/*
 * Routes the parts of a reply to registered handlers. The object and list overloads wrap their
 * handler in a type check and register it like a general one, so dispatch has a single map to
 * search.
 */
#include "lib/backend/core/requests/MessageDispatcher.h"

#include "engine/base/Statics.h"

namespace Ombrel::RequestManager {

MessageDispatcher& MessageDispatcher::Instance() {
    static Resettable<MessageDispatcher> instance;
    return *instance;
}

void MessageDispatcher::AddMessageHandler(std::string message, MessageHandler handler) {
    AddMessageObjectHandler(std::move(message), [handler = std::move(handler)](const Json& value) {
        if (value.IsObject()) handler(value.AsObject());
    });
}

void MessageDispatcher::AddMessageHandler(std::string message, MessageListHandler handler) {
    AddMessageObjectHandler(std::move(message), [handler = std::move(handler)](const Json& value) {
        if (value.IsArray()) handler(value.AsArray());
    });
}

void MessageDispatcher::AddMessageObjectHandler(std::string message, MessageObjectHandler handler) {
    // `try_emplace` leaves an existing entry alone, so a later handler for the same key is dropped
    // silently.
    m_handlers.try_emplace(std::move(message), std::move(handler));
}

void MessageDispatcher::OnMessageReceived(const Json& responseData) const {
    for (const auto& [key, value] : responseData.Members()) {
        // Keys without a handler are passed over, so a reply may carry more than is listened for.
        const auto handler = m_handlers.find(key);
        if (handler != m_handlers.end() && !value.IsNull()) handler->second(value);
    }
}

}  // namespace Ombrel::RequestManager
