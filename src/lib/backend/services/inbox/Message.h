#pragma once

#include <map>
#include <memory>

#include "engine/async/Task.h"
#include "engine/base/DateTime.h"
#include "engine/base/Handle.h"
#include "lib/backend/services/PayloadDescription.h"

namespace Ombrel::Solvane::Services {

class Message;

/// The known values of a message's `Type`.
namespace MessageTypes {
inline constexpr int MessageTypeBackground = 0;
inline constexpr int MessageTypeInbox = 1;
inline constexpr int MessageTypePopup = 2;
inline constexpr int MessageTypeFullScreen = 3;
inline constexpr int MessageTypeCustom = 100;
}  // namespace MessageTypes

class IMessageMarkReadService {
public:
    virtual ~IMessageMarkReadService() = default;
    virtual Task<bool> MarkMessageRead(std::shared_ptr<const Message> message) = 0;
};

/// A message of the back end's inbox, addressed to the whole app, to the player or to their alliance. Whoever shows it
/// judges whether it has started or expired.
class Message : public std::enable_shared_from_this<Message> {
public:
    enum class MessageRecipientType { App, User, Alliance };

    /// Reads the form of inbox 1.1 and 1.2. Null, after a warning, when it is malformed.
    static std::shared_ptr<Message> CreateFromDataTree(Handle<IMessageMarkReadService> markReadService,
                                                       const Json& dataTree, MessageRecipientType recipientType,
                                                       std::int64_t recipientId);
    /// Reads the form of inbox 1.0. Null when it is malformed.
    static std::shared_ptr<Message> CreateFromDataTree(Handle<IMessageMarkReadService> markReadService,
                                                       const Json& dataTree);

    /// `IsRead` is set at once, and stays set if the back end refuses.
    Task<bool> MarkMessageRead();

    int UserMessageID() const { return TypedMessageID; }
    bool IsUserMessage() const { return RecipientType == MessageRecipientType::User; }
    bool LinkedToEvent() const { return EventID > 0; }
    std::string ToString() const;

    std::string GUID;
    /// What it is marked read by; -1 when not given.
    int TypedMessageID = -1;
    int Type = 0;
    /// Seconds since 1970; 0 when not given.
    std::int64_t ExpiryTime = 0;
    std::int64_t StartingTime = 0;
    DateTime ExpireAt;
    DateTime StartAt;
    std::optional<Services::PayloadDescription> PayloadDescription;
    /// An object, or null.
    Json Data;
    bool IsRead = false;
    MessageRecipientType RecipientType = MessageRecipientType::App;
    std::int64_t RecipientID = 0;
    int EventID = 0;
    /// Each value is a text or null.
    std::vector<Json::Object> Localisation;

private:
    bool ReadSharedFields(const Json& dataTree);
    void Initialise(const Json& dataTree, MessageRecipientType recipientType, std::int64_t recipientId);
    void SetLocalisation(const Json& dataTree);

    Handle<IMessageMarkReadService> m_markReadService;
};

using MessageList = std::vector<std::shared_ptr<Message>>;

}  // namespace Ombrel::Solvane::Services
