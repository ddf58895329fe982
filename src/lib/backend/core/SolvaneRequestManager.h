#pragma once

#include "lib/backend/core/Error.h"
#include "lib/backend/core/requests/ARequestManager.h"

namespace Ombrel::Solvane {

class ConnectionConfig;

namespace SolvaneRequestOptions {
/// The body is the bare arguments, without envelope or signature.
inline constexpr auto NoVerification = RequestManager::Request::Options::ImplementationDefined1;
}  // namespace SolvaneRequestOptions

/// A request needed the player's session, and nobody is logged in.
struct NotAuthenticated : std::runtime_error {
    NotAuthenticated() : std::runtime_error("Authorisation required for request but user is not authenticated.") {}
};

/// Speaks the back end's envelope: the arguments, with the app's version, a nonce, the session and the time by the
/// server's clock as the `TimeService` reckons it ("sent_at"), travel as {"msg", "key", "hash"}, signed with HMAC-SHA1.
class SolvaneRequestManager : public RequestManager::ARequestManager {
public:
    SolvaneRequestManager(const ConnectionConfig& config,
                          std::shared_ptr<RequestManager::ARequestErrorHandler> handler);

protected:
    Body CreateRequestBody(RequestManager::Request& request, const std::string& nonce) override;
    HttpHeaders ConstructRequestHeaders(const RequestManager::Request& request) const override;
    Hasher GetHasher(std::string_view secret, std::string_view constant) const override;

private:
    std::string m_appKey;
};

/// Shows nothing, and retries only a request refused for its time: the refusal gives the server's, which the
/// `TimeService` takes before the request goes again. An outdated app goes to the forced-upgrade handler.
class SolvaneRequestErrorHandler : public RequestManager::ARequestErrorHandler {
public:
    explicit SolvaneRequestErrorHandler(Handle<RequestManager::IErrorConsumer> forceUpgradeHandler);

    Task<RequestManager::ErrorResponses> HandleRequestErrorsAsync(const RequestManager::Request& request,
                                                                  const RequestManager::AResponse& response) override;

protected:
    Task<RequestManager::ErrorResponses> ShowNetworkErrorAsync(const RequestManager::Request& request,
                                                               const RequestManager::AResponse& response) override;
};

}  // namespace Ombrel::Solvane
