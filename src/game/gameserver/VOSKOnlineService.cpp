/*
 * Turns a wrapper's `Call` into a `Request`, sends it through the shared request manager and
 * completes the returned operation from the request's callback. By then the reply's messages have
 * been dispatched, so whoever awaits the operation finds the game's state up to date. The typed
 * variants go through `Record` and differ only in how they read the finished request. `Start` must
 * have supplied the request manager before a call is sent.
 */
#include "game/gameserver/VOSKOnlineService.h"

#include "game/app/LogID.h"
#include "game/balancing/economy/ReceivedReward.h"

namespace VOSK::Online {

std::string VOSKOnlineService::GetServiceURL(std::string_view subPart, bool adminAPI) const {
    // With "users" and "login" this gives "/app/v1/users/login"; an empty `subPart` takes the
    // shorter format, which leaves no trailing slash.
    return Format(subPart.empty() ? "/{0}/{1}/{2}" : "/{0}/{1}/{2}/{3}", adminAPI ? "admin" : "app",
                  ServiceVersionString(), ServiceURLName(), subPart);
}

AsyncOperationPtr<> VOSKOnlineService::Plain(Call call, std::function<void()> onComplete) {
    const std::shared_ptr<Request> request = MakeRequest(std::move(call));
    const AsyncOperationPtr<> operation = m_requestManager->SendRequest(request);
    request->SetCompleteCallback([operation, onComplete](const Request& finished) {
        LogCompletion(finished);
        operation->Complete();
        if (onComplete) onComplete();
    });
    return operation;
}

AsyncOperationPtr<> VOSKOnlineService::Plain(Call call, std::function<void(const Request&)> onComplete) {
    const std::shared_ptr<Request> request = MakeRequest(std::move(call));
    const AsyncOperationPtr<> operation = m_requestManager->SendRequest(request);
    request->SetCompleteCallback([operation, onComplete](const Request& finished) {
        LogCompletion(finished);
        operation->Complete();
        // Called without a check, unlike in the other overload, so `onComplete` must not be empty.
        onComplete(finished);
    });
    return operation;
}

AsyncOperationPtr<bool> VOSKOnlineService::Flag(Call call) {
    // Success needs HTTP status 200 exactly and no error in the reply, so a 201 gives false.
    return Record(std::move(call), [](const Request& request) { return request.IsSuccessful(); });
}

AsyncOperationPtr<VOSKOnlineService::Reward> VOSKOnlineService::Rewarded(Call call) {
    return Record(std::move(call), [](const Request& request) {
        const Reward fromConversation = ReadReward(request.SuccessData(), "received_convo_reward");
        // A failed request offers null data, so both lookups find nothing and the result is null.
        return fromConversation ? fromConversation : ReadReward(request.SuccessData());
    });
}

AsyncOperationPtr<VOSKOnlineService::Reward> VOSKOnlineService::OwnReward(Call call) {
    return Record(std::move(call), [](const Request& request) { return ReadReward(request.SuccessData()); });
}

VOSKOnlineService::Reward VOSKOnlineService::ReadReward(const Json& reply, std::string_view key) {
    if (!reply[key].IsObject()) return nullptr;
    auto reward = std::make_shared<ReceivedReward>();
    reward->Load(reply[key].AsObject());
    return reward;
}

std::shared_ptr<Request> VOSKOnlineService::MakeRequest(Call call) const {
    // Without `OneAtAtime`, two equal calls are two requests, each with its own sequence id.
    return std::make_shared<Request>(GetServiceURL(call.subPart, AdminAPI()), call.method,
                                     Request::Options::RequireSolvaneUser, std::move(call.arguments));
}

void VOSKOnlineService::LogCompletion(const Request& request) {
    // Meaningful only from the complete callback: `IsSuccessful` is false until the request is
    // marked complete.
    Log::Info(LogID::SERVER_API, "{0} {1} complete. Successful: {2}", EnumName(request.RequestType), request.URL,
              request.IsSuccessful());
}

}  // namespace VOSK::Online
