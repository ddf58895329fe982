#pragma once

#include <any>
#include <memory>

#include "game/gameserver/requests/Request.h"
#include "game/gameserver/requests/RequestErrorHandler.h"
#include "lib/core/async/AsyncOperation.h"

class Component;

namespace VOSK::Online {

class VOSKServerConfig;

/// Signs and sends every request to the game server, again and again with a longer time-out for as long as the error
/// handler says so. Requests are neither queued nor ordered. Features use it through the endpoint wrappers.
class VOSKRequestManager : public std::enable_shared_from_this<VOSKRequestManager> {
public:
    static constexpr int MAX_TIMEOUT_INCREASES = 5;
    /// A reply that goes on beyond this fails unread. The largest, a login with every table, is a tenth of it.
    static constexpr std::size_t MAX_REPLY_BYTES = 4 << 20;

    /// The requests' routines run on `host`. `requestTimeout` is the seconds allowed to a first attempt.
    VOSKRequestManager(Handle<Component> host, const VOSKServerConfig& config, float requestTimeout);

    /// Starts the first attempt. Completing the operation is up to the request's callback.
    template <class T = void>
    AsyncOperationPtr<T> SendRequest(std::shared_ptr<Request> request) {
        for (const InflightRequest& other : m_inflightRequests) {
            const auto* shared = std::any_cast<AsyncOperationPtr<T>>(&other.operation);
            if (shared && MayShare(*request, *other.request)) return *shared;
        }
        auto operation = AsyncOperation<T>::Create();
        Start({std::move(request), operation});
        return operation;
    }

    /// One attempt, with a new nonce and its signature.
    HttpRequest CreateTransfer(const Request& request, int timeoutSeconds) const;

    RequestErrorHandler& ErrorHandler() { return *m_errorHandler; }
    bool HasRequestsInFlight() const { return !m_inflightRequests.empty(); }

private:
    struct InflightRequest {
        std::shared_ptr<Request> request;
        std::any operation;
    };

    static bool MayShare(const Request& request, const Request& inFlight);
    static HttpHeaders ConstructRequestHeaders(const Request& request);

    void Start(InflightRequest entry);
    /// After a change whose reply was lost (unreadable, or given up after a time-out, when the server may well have
    /// made the change), the player's state is asked for again, or what they see would be stale.
    static void RefreshAfterLostReply(const Request& request);
    Routine WaitForRequest(std::shared_ptr<Request> request);
    Task<ErrorResponses> RunAttempt(std::shared_ptr<Request> request, int attempt);

    Handle<Component> m_host;
    std::string m_serverURL;
    std::string m_signingKey;
    float m_requestTimeout;
    std::shared_ptr<RequestErrorHandler> m_errorHandler = std::make_shared<RequestErrorHandler>();
    std::vector<InflightRequest> m_inflightRequests;
};

}  // namespace VOSK::Online
