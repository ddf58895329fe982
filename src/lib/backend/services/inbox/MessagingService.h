#pragma once

#include "lib/backend/services/inbox/DeprecatedMessagingServices.h"

namespace Ombrel::Solvane::Services {

/// The back end's inbox, version 1.2. It only fetches: marking and sending go through version 1.1, and throw when the
/// service list lacks that.
class MessagingService : public ARecipientInbox {
public:
    std::string_view ServiceVersionString() const override { return "v1.2"; }
    void Start(std::shared_ptr<RequestManager::ARequestManager> requestManager,
               IOnlineServiceManager& serviceManager) override;

    /// The callback hears the same success that the task gives.
    Task<bool> RefreshMessages(std::function<void(bool)> callbackOnServiceCompleted = {},
                               std::optional<std::string> platform = std::nullopt);

    Task<bool> MarkMessageRead(std::shared_ptr<const Message> message);
    Task<bool> SendUserMessage(std::int64_t destinationUserId, Json::Object content, int messageType,
                               int messageLengthInMinutes);
    Task<bool> SendUserMessageWithPush(std::int64_t destinationUserId, Json::Object content, int messageType,
                                       int messageLengthInMinutes, const PushTexts& push);

    const Handle<Deprecated::V1_1::MessagingService>& MessageMarkReadService() const { return m_markReadService; }

private:
    void OnUnreadableMessage(const Json& record) override;

    Handle<Deprecated::V1_1::MessagingService> m_markReadService;
};

}  // namespace Ombrel::Solvane::Services
