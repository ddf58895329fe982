#pragma once

#include "lib/backend/services/inbox/ARecipientInbox.h"

namespace Ombrel::Solvane::Services {

/// A push notification to go with a message. It is sent only when it has both a title and a message.
struct PushTexts {
    std::string Title;
    std::string Message;
    std::string Deeplink;
};

namespace Deprecated::V1_1 {

/// Inbox 1.1. Besides its own fetch, it marks and sends on behalf of inbox 1.2.
class MessagingService : public ARecipientInbox, public IMessageMarkReadService {
public:
    std::string_view ServiceVersionString() const override { return "v1.1"; }

    Task<bool> RefreshMessages();
    /// False, with nothing sent, for a message to the whole app.
    Task<bool> MarkMessageRead(std::shared_ptr<const Message> message) override;
    Task<bool> SendUserMessageWithPush(std::int64_t destinationUserId, Json::Object content, int messageType,
                                       int expiryMinutes, const PushTexts& push);
};

}  // namespace Deprecated::V1_1

namespace Deprecated::V1 {

/// Inbox 1.0, which has one list for everything.
class MessagingService : public OnlineService, public IMessageMarkReadService {
public:
    const MessageList& Messages() const { return m_messages; }

    Task<bool> RefreshMessages();
    /// False, with nothing sent, for anything but a message to the player.
    Task<bool> MarkMessageRead(std::shared_ptr<const Message> message) override;
    Task<bool> SendUserMessageWithPush(std::int64_t destinationUserId, Json::Object content, int messageType,
                                       int expiryDays, const PushTexts& push);

private:
    MessageList m_messages;
};

}  // namespace Deprecated::V1

}  // namespace Ombrel::Solvane::Services
