#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Json.h"

namespace VOSK::Online {

/// Hands the top-level keys of every game-server reply ("wallet", "cat_list"...) to the managers that keep that state,
/// before the request's caller goes on.
///
///     MessageDispatcher::Instance()->AddMessageHandler("wallet", this, &VOSKUserManager::OnWalletReceived);
///
/// Handlers run in the order of their registration, not of the reply, except that the "balancing_" messages always come
/// first: the rest is read against their tables. A key has one handler; later ones are ignored until it is removed.
class MessageDispatcher {
public:
    using MessageObjectHandler = std::function<void(const Json&)>;

    /// Never null.
    static MessageDispatcher* Instance();

    /// The method's parameter says which values it gets: a `Json::Object`, a `Json::Array`, or any `Json` but null.
    /// The registration ends with its owner.
    template <class Owner, class Class, class Value>
    void AddMessageHandler(std::string message, Owner* owner, void (Class::*method)(const Value&)) {
        constexpr Kind expected = std::is_same_v<Value, Json::Object>  ? Kind::Object
                                  : std::is_same_v<Value, Json::Array> ? Kind::Array
                                                                       : Kind::Any;
        AddHandler(std::move(message), owner, expected, [owner, method](const Json& value) {
            if constexpr (std::is_same_v<Value, Json::Object>) {
                if (value.IsObject()) (owner->*method)(value.AsObject());
            } else if constexpr (std::is_same_v<Value, Json::Array>) {
                if (value.IsArray()) (owner->*method)(value.AsArray());
            } else {
                (owner->*method)(value);
            }
        });
    }
    /// For any value but null. With a null owner the handler stays until it is removed.
    void AddMessageObjectHandler(std::string message, const Tracked* owner, MessageObjectHandler handler);
    void RemoveMessageHandler(std::string_view message);

    /// The first message of the reply whose handler takes another kind of value, or none. Such a reply would lose
    /// that state without a word, so the request reports it instead.
    std::optional<std::string> FindMisshapenMessage(const Json& reply) const;

    /// A handler's exception is logged, and the others still run.
    void OnMessageReceived(const Json& reply);

private:
    enum class Kind { Any, Object, Array };

    void AddHandler(std::string message, const Tracked* owner, Kind expected, MessageObjectHandler handler);

    struct Entry {
        bool IsActive() const { return !removed && (!owner || owner->object); }

        std::string message;
        std::shared_ptr<Lifetime> owner;
        MessageObjectHandler handler;
        Kind expected = Kind::Any;
        bool removed = false;
    };

    void Deliver(const Json& reply, bool balancing);

    /// A deque, since a handler may add to it while it runs.
    std::deque<Entry> m_handlers;
    int m_dispatchDepth = 0;
};

}  // namespace VOSK::Online
