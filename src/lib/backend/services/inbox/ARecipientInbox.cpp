#include "lib/backend/services/inbox/ARecipientInbox.h"

namespace Ombrel::Solvane::Services {

MessageList ARecipientInbox::AllMessages() const {
    MessageList all;
    for (const MessageList& messages : m_messages) all.insert(all.end(), messages.begin(), messages.end());
    return all;
}

void ARecipientInbox::SetMessages(const Json& rawData, const Handle<IMessageMarkReadService>& markReadService) {
    using Recipient = Message::MessageRecipientType;
    static constexpr std::pair<Recipient, std::string_view> RECIPIENT_TYPE[] = {
        {Recipient::App, "app"}, {Recipient::User, "user"}, {Recipient::Alliance, "alliance"}};

    for (const auto& [type, key] : RECIPIENT_TYPE) {
        const std::int64_t recipientId = type == Recipient::User && IsSignedIn() ? CurrentUserID() : 0;
        MessageList& messages = m_messages[EnumValue(type)];
        messages.clear();
        for (const Json& record : rawData[key].Elements()) {
            if (auto message = Message::CreateFromDataTree(markReadService, record, type, recipientId)) {
                messages.push_back(std::move(message));
            } else {
                OnUnreadableMessage(record);
            }
        }
    }
}

}  // namespace Ombrel::Solvane::Services
