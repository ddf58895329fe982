#pragma once

#include <functional>
#include <memory>

#include "game/gameserver/requests/VOSKRequestManager.h"

class ReceivedReward;

namespace VOSK::Online {

/// The base of the endpoint wrappers in services/, each of which gives one resource of the game server its typed calls.
/// A wrapper states, for each operation, only the method, the sub-path, the arguments and how the reply is read.
///
/// Most have nothing to read: the reply's state messages have reached their managers before the operation completes.
/// A lost connection never shows up here, because the request is sent again until it gets through.
class VOSKOnlineService {
public:
    using Reward = std::shared_ptr<ReceivedReward>;

    virtual ~VOSKOnlineService() = default;

    virtual std::string_view ServiceURLName() const = 0;
    virtual std::string_view ServiceVersionString() const { return "v1"; }
    /// Whether the calls go to the admin API, which only the debug tools' wrappers use.
    virtual bool AdminAPI() const { return false; }
    void Start(std::shared_ptr<VOSKRequestManager> requestManager) { m_requestManager = std::move(requestManager); }

    /// Such as "/app/v1/users/login".
    std::string GetServiceURL(std::string_view subPart = {}, bool adminAPI = false) const;

protected:
    using enum Request::Type;

    struct Call {
        Request::Type method;
        std::string subPart;
        Json::Object arguments;
    };

    /// Completes when the reply has been handled, whatever it said.
    AsyncOperationPtr<> Plain(Call call, std::function<void()> onComplete = {});
    /// The same, for a completion that reads the finished request.
    AsyncOperationPtr<> Plain(Call call, std::function<void(const Request&)> onComplete);
    /// Completes with whether the request succeeded.
    AsyncOperationPtr<bool> Flag(Call call);
    /// Completes with the reward of a successful reply, from a conversation or not; null when it failed or gave none.
    AsyncOperationPtr<Reward> Rewarded(Call call);
    /// Completes with the "received_reward" of a successful reply alone; null when it failed or gave none.
    AsyncOperationPtr<Reward> OwnReward(Call call);

    /// Completes with what `read` makes of the finished request.
    template <class Read, class T = std::invoke_result_t<Read, const Request&>>
    AsyncOperationPtr<T> Record(Call call, Read read) {
        const std::shared_ptr<Request> request = MakeRequest(std::move(call));
        const AsyncOperationPtr<T> operation = m_requestManager->SendRequest<T>(request);
        request->SetCompleteCallback([operation, read](const Request& finished) {
            LogCompletion(finished);
            operation->CompleteWithData(read(finished));
        });
        return operation;
    }

    /// Null unless the reply has an object under `key`.
    static Reward ReadReward(const Json& reply, std::string_view key = "received_reward");

private:
    std::shared_ptr<Request> MakeRequest(Call call) const;
    static void LogCompletion(const Request& request);

    std::shared_ptr<VOSKRequestManager> m_requestManager;
};

}  // namespace VOSK::Online
