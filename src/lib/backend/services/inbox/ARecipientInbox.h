#pragma once

#include <array>

#include "lib/backend/core/OnlineService.h"
#include "lib/backend/services/inbox/Message.h"

namespace Ombrel::Solvane::Services {

/// What inbox 1.1 and 1.2 share: a list for each kind of recipient, rebuilt whole by every fetch that works.
class ARecipientInbox : public OnlineService {
public:
    std::string_view ServiceURLName() const override { return "inbox"; }

    /// App, then user, then alliance messages.
    MessageList AllMessages() const;
    const MessageList& AppMessages() const { return m_messages[0]; }
    const MessageList& UserMessages() const { return m_messages[1]; }
    const MessageList& AllianceMessages() const { return m_messages[2]; }

protected:
    /// A list that the reply lacks is empty.
    void SetMessages(const Json& rawData, const Handle<IMessageMarkReadService>& markReadService);
    virtual void OnUnreadableMessage(const Json&) {}

private:
    /// By `Message::MessageRecipientType`.
    std::array<MessageList, 3> m_messages;
};

}  // namespace Ombrel::Solvane::Services
