#pragma once

#include "engine/async/Task.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace Ombrel::Solvane::AppIntegration {

/// A login provider: proves to its own service who the player is.
class AuthServiceHandler : public Component {
public:
    /// One of `AuthType`.
    virtual std::string AuthServiceName() const = 0;
    /// The provider's token, or empty when it failed. With `presentUi` it may ask the player.
    virtual Task<std::string> AuthenticateUser(bool presentUi) = 0;

    /// With the token that is no longer valid.
    Event<std::string> AuthTokenInvalidated;

protected:
    void InvokeAuthInvalidated(const std::string& token) { AuthTokenInvalidated.Raise(token); }
};

/// The provider of anonymous accounts, which has nobody to ask: the account's own stored token is the proof.
class GUIDAuthHandler : public AuthServiceHandler {
public:
    std::string AuthServiceName() const override;
    Task<std::string> AuthenticateUser(bool presentUi) override;
};

/// Finds the login providers by name, and logs the player out when their primary provider withdraws its token.
class AuthServiceManager : public Component {
public:
    static void Describe(Type<AuthServiceManager>& type);
    /// The one in the loaded scenes, or else a new one without providers.
    static Handle<AuthServiceManager> Instance();

    /// False when no provider has that name.
    Handle<AuthServiceHandler> GetAuthService(std::string_view serviceName) const;
    void OnAuthInvalidated(const std::string& authServiceName, const std::string& authToken);

    /// The provider's name, and the token.
    Event<std::string, std::string> AuthTokenInvalidated;

private:
    void OnFirstFrame() override;

    std::vector<Handle<AuthServiceHandler>> m_authServiceHandlers;
};

}  // namespace Ombrel::Solvane::AppIntegration
