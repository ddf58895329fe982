#include "lib/backend/services/inbox/DeprecatedMessagingServices.h"

namespace Ombrel::Solvane::Services::Deprecated {

namespace {

Json::Object UserMessage(std::int64_t userId, Json::Object content, int type, Json::Object::Member expiry,
                         const PushTexts& push) {
    Json::Object arguments{{"content", std::move(content)}, {"type", type}, {"user_id", userId}, std::move(expiry)};
    if (push.Title.empty() || push.Message.empty()) return arguments;

    Json& notification =
        arguments.Set("push_notification", Json::Object{{"title", push.Title}, {"message", push.Message}});
    if (!push.Deeplink.empty()) notification["deeplink"] = push.Deeplink;
    return arguments;
}

}  // namespace

Task<bool> V1_1::MessagingService::RefreshMessages() {
    const Response response = co_await Post("get");
    if (response->IsSuccessful()) SetMessages(response->ResponseData(), this);
    co_return response->IsSuccessful();
}

Task<bool> V1_1::MessagingService::MarkMessageRead(std::shared_ptr<const Message> message) {
    if (message->RecipientType == Message::MessageRecipientType::App) co_return false;
    co_return co_await PostForSuccess(message->IsUserMessage() ? "set_read/user" : "set_read/alliance",
                                      {{"id", message->TypedMessageID}});
}

Task<bool> V1_1::MessagingService::SendUserMessageWithPush(std::int64_t destinationUserId, Json::Object content,
                                                           int messageType, int expiryMinutes, const PushTexts& push) {
    return PostForSuccess("send_message/user", UserMessage(destinationUserId, std::move(content), messageType,
                                                           {"expiry_mins", expiryMinutes}, push));
}

Task<bool> V1::MessagingService::RefreshMessages() {
    const Response response = co_await Post("/inbox/get");
    if (response->IsSuccessfulJson()) m_messages.clear();
    for (const Json& record : response->SuccessData()["messages"].Elements()) {
        if (auto message = Message::CreateFromDataTree(this, record)) m_messages.push_back(std::move(message));
    }
    co_return response->IsSuccessful();
}

Task<bool> V1::MessagingService::MarkMessageRead(std::shared_ptr<const Message> message) {
    if (!message->IsUserMessage()) co_return false;
    co_return co_await PostForSuccess("/inbox/set_message_read", {{"id", message->TypedMessageID}});
}

Task<bool> V1::MessagingService::SendUserMessageWithPush(std::int64_t destinationUserId, Json::Object content,
                                                         int messageType, int expiryDays, const PushTexts& push) {
    return PostForSuccess("/inbox/user_send_user_message", UserMessage(destinationUserId, std::move(content),
                                                                       messageType, {"expiry_days", expiryDays}, push));
}

}  // namespace Ombrel::Solvane::Services::Deprecated
