#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/Json.h"

namespace Ombrel::RequestManager {

/// Hands each top-level key of a back-end reply, in the reply's order, to the one handler registered for it. The first
/// registration of a key wins, and a value of another kind than its handler takes is skipped.
class MessageDispatcher {
public:
    using MessageHandler = std::function<void(const Json::Object&)>;
    using MessageListHandler = std::function<void(const Json::Array&)>;
    using MessageObjectHandler = std::function<void(const Json&)>;

    static MessageDispatcher& Instance();

    void AddMessageHandler(std::string message, MessageHandler handler);
    void AddMessageHandler(std::string message, MessageListHandler handler);
    /// Takes any value but null.
    void AddMessageObjectHandler(std::string message, MessageObjectHandler handler);

    void OnMessageReceived(const Json& responseData) const;

private:
    std::map<std::string, MessageObjectHandler> m_handlers;
};

}  // namespace Ombrel::RequestManager
