#include "lib/backend/services/inbox/MessagingService.h"

#include "lib/backend/core/LogID.h"

namespace Ombrel::Solvane::Services {

void MessagingService::Start(std::shared_ptr<RequestManager::ARequestManager> requestManager,
                             IOnlineServiceManager& serviceManager) {
    OnlineService::Start(std::move(requestManager), serviceManager);
    m_markReadService = serviceManager.GetService<Deprecated::V1_1::MessagingService>();
}

Task<bool> MessagingService::RefreshMessages(std::function<void(bool)> callbackOnServiceCompleted,
                                             std::optional<std::string> platform) {
    Json::Object arguments;
    if (platform) arguments.Set("platform", *platform);
    const Response response = co_await Post("get", std::move(arguments));
    if (response->SuccessData().IsObject()) SetMessages(response->ResponseData(), m_markReadService);

    if (callbackOnServiceCompleted) callbackOnServiceCompleted(response->IsSuccessful());
    co_return response->IsSuccessful();
}

Task<bool> MessagingService::MarkMessageRead(std::shared_ptr<const Message> message) {
    return m_markReadService->MarkMessageRead(std::move(message));
}

Task<bool> MessagingService::SendUserMessage(std::int64_t destinationUserId, Json::Object content, int messageType,
                                             int messageLengthInMinutes) {
    return SendUserMessageWithPush(destinationUserId, std::move(content), messageType, messageLengthInMinutes, {});
}

Task<bool> MessagingService::SendUserMessageWithPush(std::int64_t destinationUserId, Json::Object content,
                                                     int messageType, int messageLengthInMinutes,
                                                     const PushTexts& push) {
    return m_markReadService->SendUserMessageWithPush(destinationUserId, std::move(content), messageType,
                                                      messageLengthInMinutes, push);
}

void MessagingService::OnUnreadableMessage(const Json& record) {
    Log::Warning(LogID::SOLVANE, "Can't parse message. Data: {0}", Transport::Redacted(record));
}

}  // namespace Ombrel::Solvane::Services
