#include "lib/backend/core/identity/AuthService.h"

#include "lib/backend/core/LogID.h"
#include "lib/backend/core/identity/UserService.h"

namespace Ombrel::Solvane::Services::Auth {

using namespace Model;

struct AuthService::Checked {
    Checked& Require(bool holds, std::string_view message) {
        if (!holds && problem.empty()) problem = message;
        return *this;
    }

    Json::Object arguments;
    std::string problem;
};

AuthService::AccountTask AuthService::Create(const std::string& authToken, const std::string& authType) {
    return CreateAccount(TokenCredentials(authToken, authType));
}

AuthService::AccountTask AuthService::Create(const GuidFacebookParams& params) {
    return Create(params.AuthToken, params.AuthType());
}

AuthService::AccountTask AuthService::Create(const AppleGameCentreParams& params) {
    return CreateAccount(AppleCredentials(params));
}

AuthService::AccountTask AuthService::Create(std::string publicKeyUrl, std::string appBundleId, std::string playerId,
                                             std::uint64_t timestamp, std::string salt, std::string signature) {
    return Create(AppleParams(std::move(publicKeyUrl), std::move(appBundleId), std::move(playerId), timestamp,
                              std::move(salt), std::move(signature)));
}

AuthService::AccountTask AuthService::CreateNetflix(const std::string& gamerProfileId,
                                                    const std::string& netflixAccessToken) {
    return CreateAccount(NetflixCredentials(gamerProfileId, netflixAccessToken));
}

AuthService::LoginTask AuthService::Login(const std::string& authToken, const std::string& authType,
                                          const std::string& platform) {
    return LoginOn(platform, TokenCredentials(authToken, authType));
}

AuthService::LoginTask AuthService::Login(const GuidFacebookParams& params) {
    return Login(params.AuthToken, params.AuthType(), params.Platform);
}

AuthService::LoginTask AuthService::Login(const AppleGameCentreParams& params) {
    return LoginOn(params.Platform, AppleCredentials(params));
}

AuthService::LoginTask AuthService::Login(std::string publicKeyUrl, std::string appBundleId, std::string playerId,
                                          std::uint64_t timestamp, std::string salt, std::string signature,
                                          std::string platform) {
    return Login(AppleParams(std::move(publicKeyUrl), std::move(appBundleId), std::move(playerId), timestamp,
                             std::move(salt), std::move(signature), std::move(platform)));
}

AuthService::LoginTask AuthService::LoginNetflix(const std::string& gamerProfileId,
                                                 const std::string& netflixAccessToken, const std::string& platform) {
    return LoginOn(platform, NetflixCredentials(gamerProfileId, netflixAccessToken));
}

AuthService::LoginTask AuthService::Upgrade(const std::string& facebookToken) {
    return OpenSession("upgrade", TokenCredentials(facebookToken, AuthType::Facebook), Options::RequireAuth);
}

AuthService::LoginTask AuthService::Upgrade(const AppleGameCentreParams& params) {
    return OpenSession("upgrade", AppleCredentials(params), Options::RequireAuth);
}

AuthService::LoginTask AuthService::Upgrade(std::string publicKeyUrl, std::string appBundleId, std::string playerId,
                                            std::uint64_t timestamp, std::string salt, std::string signature) {
    return Upgrade(AppleParams(std::move(publicKeyUrl), std::move(appBundleId), std::move(playerId), timestamp,
                               std::move(salt), std::move(signature)));
}

AuthService::LoginTask AuthService::Upgrade(const AppleGameCentreParams& params, std::function<void()>) {
    return Upgrade(params);
}

AuthService::AttachTask AuthService::Attach(const std::string& authToken, const std::string& authType) {
    return AttachProvider(TokenCredentials(authToken, authType));
}

AuthService::AttachTask AuthService::Attach(const GuidFacebookParams& params) {
    return Attach(params.AuthToken, params.AuthType());
}

AuthService::AttachTask AuthService::Attach(const AppleGameCentreParams& params) {
    return AttachProvider(AppleCredentials(params));
}

AuthService::AttachTask AuthService::Attach(std::string publicKeyUrl, std::string appBundleId, std::string playerId,
                                            std::uint64_t timestamp, std::string salt, std::string signature) {
    return Attach(AppleParams(std::move(publicKeyUrl), std::move(appBundleId), std::move(playerId), timestamp,
                              std::move(salt), std::move(signature)));
}

AuthService::AccountListTask AuthService::FindUsers(const std::string& udidType, const std::string& udid) {
    Checked request{{{"device", Json::Object{{"id", udid}, {"type", udidType}}}}};
    request.Require(!udid.empty(), "Device ID (UDID) is not given.")
        .Require(!udidType.empty(), "Device ID type (UDID type) is not given.");
    return ListAccounts("device/find", request, Options::None, "users");
}

AuthService::AccountListTask AuthService::Friends() {
    return ListAccounts("friends", {}, Options::RequireAuth, "friends");
}

AppleGameCentreParams AuthService::AppleParams(std::string publicKeyUrl, std::string appBundleId, std::string playerId,
                                               std::uint64_t timestamp, std::string salt, std::string signature,
                                               std::string platform) {
    return {std::move(publicKeyUrl), std::move(appBundleId), std::move(playerId), timestamp,
            std::move(salt),         std::move(signature),   std::move(platform)};
}

AuthService::Checked AuthService::TokenCredentials(const std::string& authToken, const std::string& authType) {
    return Checked{{{"type", authType}, {"payload", Json::Object{{"token", authToken}}}}}
        .Require(!authToken.empty(), "Authentication token is not given.")
        .Require(authType == AuthType::Guid || authType == AuthType::Facebook,
                 Format("Authentication type must be {0} or {1}.", AuthType::Guid, AuthType::Facebook));
}

AuthService::Checked AuthService::AppleCredentials(const AppleGameCentreParams& params) {
    const Json::Object payload{{"public_key_url", params.PublicKeyUrl},
                               {"bundle_id", params.AppBundleId},
                               {"player_id", params.PlayerId},
                               {"timestamp", params.Timestamp},
                               {"salt", params.Salt},
                               {"signature", params.Signature}};
    return Checked{{{"type", AuthType::AppleGameCentre}, {"payload", payload}}}
        .Require(!params.PublicKeyUrl.empty(), "Public key URL is not given.")
        .Require(!params.AppBundleId.empty(), "App bundle ID is not given.")
        .Require(!params.PlayerId.empty(), "Player ID is not given.")
        .Require(params.Timestamp != 0, "Timestamp is wrong.")
        .Require(!params.Salt.empty(), "Salt is not given.")
        .Require(!params.Signature.empty(), "Signature is not given.");
}

AuthService::Checked AuthService::NetflixCredentials(const std::string& gamerProfileId,
                                                     const std::string& netflixAccessToken) {
    const Json::Object payload{{"gamerProfileId", gamerProfileId}, {"netflixAccessToken", netflixAccessToken}};
    return Checked{{{"type", AuthType::Netflix}, {"payload", payload}}}
        .Require(!gamerProfileId.empty(), "gamerProfileId must be set!")
        .Require(!netflixAccessToken.empty(), "netflixAccessToken must be set!");
}

Task<std::optional<Json>> AuthService::Call(std::string subPart, Checked request, Options options, std::string key) {
    std::optional<Json> member;
    if (!request.problem.empty()) {
        Log::Error(LogID::SOLVANE, request.problem);
        co_return member;
    }
    const Response response = co_await Post(subPart, std::move(request.arguments), options);
    if (response->IsSuccessfulJson()) member.emplace(response->ResponseData().At(key));
    co_return member;
}

AuthService::AccountTask AuthService::CreateAccount(Checked credentials) {
    const std::optional<Json> user = co_await Call("create", std::move(credentials), Options::None, "user");
    co_return user ? Account::Create(*user) : std::nullopt;
}

AuthService::LoginTask AuthService::LoginOn(const std::string& platform, Checked credentials) {
    credentials.Require(!platform.empty(), "Platform is not given.").arguments.Set("platform", platform);
    return OpenSession("login", std::move(credentials), Options::None);
}

AuthService::LoginTask AuthService::OpenSession(std::string subPart, Checked credentials, Options options) {
    const std::optional<Json> login = co_await Call(subPart, std::move(credentials), options, "login");
    std::optional<AuthResult> result = login ? AuthResult::Create(*login) : std::nullopt;
    if (result && m_userService) {
        auto user = std::make_shared<User>();
        user->Load(login->At("user"));
        user->SessionID = result->SessionId;
        m_userService->SetCurrentUser(std::move(user));
    }
    co_return result;
}

AuthService::AttachTask AuthService::AttachProvider(Checked credentials) {
    const std::optional<Json> bind = co_await Call("attach", std::move(credentials), Options::RequireAuth, "bind");
    co_return bind ? AttachResult::Create(*bind) : std::nullopt;
}

AuthService::AccountListTask AuthService::ListAccounts(std::string subPart, Checked request, Options options,
                                                       std::string key) {
    const std::optional<Json> list = co_await Call(subPart, std::move(request), options, key);
    if (!list) co_return std::nullopt;

    std::vector<Account> accounts;
    for (const Json& element : list->AsArray()) {
        std::optional<Account> account = Account::CreateOrReport(element, *list);
        if (!account) co_return std::nullopt;
        accounts.push_back(std::move(*account));
    }
    co_return accounts;
}

}  // namespace Ombrel::Solvane::Services::Auth
