#pragma once

#include <functional>

#include "lib/backend/core/OnlineService.h"
#include "lib/backend/core/identity/AuthModels.h"

namespace Ombrel::Solvane::Services::Auth {

/// Accounts by login provider. Incomplete credentials are logged and give none, with nothing sent. A login or an
/// upgrade replaces the user service's current user, without raising its events.
class AuthService : public OnlineService {
public:
    using AccountTask = Task<std::optional<Model::Account>>;
    using LoginTask = Task<std::optional<Model::AuthResult>>;
    using AttachTask = Task<std::optional<Model::AttachResult>>;
    using AccountListTask = Task<std::optional<std::vector<Model::Account>>>;

    std::string_view ServiceURLName() const override { return "user"; }
    std::string_view ServiceVersionString() const override { return "v1"; }

    AccountTask Create(const std::string& authToken, const std::string& authType);
    AccountTask Create(const Model::GuidFacebookParams& params);
    AccountTask Create(const Model::AppleGameCentreParams& params);
    AccountTask Create(std::string publicKeyUrl, std::string appBundleId, std::string playerId, std::uint64_t timestamp,
                       std::string salt, std::string signature);
    AccountTask CreateNetflix(const std::string& gamerProfileId, const std::string& netflixAccessToken);

    LoginTask Login(const std::string& authToken, const std::string& authType, const std::string& platform);
    LoginTask Login(const Model::GuidFacebookParams& params);
    LoginTask Login(const Model::AppleGameCentreParams& params);
    LoginTask Login(std::string publicKeyUrl, std::string appBundleId, std::string playerId, std::uint64_t timestamp,
                    std::string salt, std::string signature, std::string platform);
    LoginTask LoginNetflix(const std::string& gamerProfileId, const std::string& netflixAccessToken,
                           const std::string& platform);

    LoginTask Upgrade(const std::string& facebookToken);
    LoginTask Upgrade(const Model::AppleGameCentreParams& params);
    LoginTask Upgrade(std::string publicKeyUrl, std::string appBundleId, std::string playerId, std::uint64_t timestamp,
                      std::string salt, std::string signature);
    /// `onServiceComplete` is never called: await the result instead.
    LoginTask Upgrade(const Model::AppleGameCentreParams& params, std::function<void()> onServiceComplete);

    AttachTask Attach(const std::string& authToken, const std::string& authType);
    AttachTask Attach(const Model::GuidFacebookParams& params);
    AttachTask Attach(const Model::AppleGameCentreParams& params);
    AttachTask Attach(std::string publicKeyUrl, std::string appBundleId, std::string playerId, std::uint64_t timestamp,
                      std::string salt, std::string signature);

    AccountListTask FindUsers(const std::string& udidType, const std::string& udid);
    AccountListTask Friends();

private:
    static Model::AppleGameCentreParams AppleParams(std::string publicKeyUrl, std::string appBundleId,
                                                    std::string playerId, std::uint64_t timestamp, std::string salt,
                                                    std::string signature, std::string platform = {});

    /// A request's arguments, with the first thing that is wrong with them.
    struct Checked;

    static Checked TokenCredentials(const std::string& authToken, const std::string& authType);
    static Checked AppleCredentials(const Model::AppleGameCentreParams& params);
    static Checked NetflixCredentials(const std::string& gamerProfileId, const std::string& netflixAccessToken);

    /// The reply's member under `key`; none when the arguments are wrong or the request fails.
    Task<std::optional<Json>> Call(std::string subPart, Checked request, Options options, std::string key);
    AccountTask CreateAccount(Checked credentials);
    LoginTask LoginOn(const std::string& platform, Checked credentials);
    LoginTask OpenSession(std::string subPart, Checked credentials, Options options);
    AttachTask AttachProvider(Checked credentials);
    AccountListTask ListAccounts(std::string subPart, Checked request, Options options, std::string key);
};

}  // namespace Ombrel::Solvane::Services::Auth
