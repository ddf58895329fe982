/*
 * Turns account calls into posts to the back end and keeps the current user in step with the
 * replies. Creation goes through `Create`, which hands the new user back without storing it.
 * Login, upgrade and attach go through `OpenSession`, which replaces the current user, empties the
 * friends and raises the event it was given. The Netflix calls and the Game Centre login are
 * passed on to `AuthService` and touch no member here. The coroutines use members after their
 * waits, so the service must outlive their tasks.
 */
#include "lib/backend/core/identity/UserService.h"

#include "lib/backend/core/CoreObjectManager.h"
#include "lib/backend/core/identity/AuthService.h"

namespace Ombrel::Solvane::Services {

namespace {

// Null stands for a record that `Load` refuses, so callers test one pointer and a half-filled user
// never gets out.
std::shared_ptr<User> LoadUser(const Json& dataTree) {
    auto user = std::make_shared<User>();
    return user->Load(dataTree) ? user : nullptr;
}

Json::Object Credentials(std::string authType, std::string authToken) {
    return {{"type", std::move(authType)}, {"token", std::move(authToken)}};
}

Handle<Auth::AuthService> ProviderAccounts() {
    return CoreObjectManager::GetService<Auth::AuthService>();
}

}  // namespace

Task<UserService::UserOpCompleted> UserService::CreateAnonymousUser() {
    return Create({{"type", AuthType::Anonymous}});
}

Task<UserService::UserOpCompleted> UserService::CreateAuthenticatedUser(std::string authType, std::string authToken) {
    return Create(Credentials(std::move(authType), std::move(authToken)));
}

Task<UserService::UserOpCompleted> UserService::Login(std::string authType, std::string authToken) {
    // With a user already present the request asks for authentication; a first login has nobody to
    // authenticate as, so it goes without.
    return OpenSession("/user/login/login",
                       {{"platform", Constants::SolvanePlatform}, {"type", authType}, {"token", authToken}},
                       m_currentUser ? Options::RequireAuth : Options::None, &LoginChanged);
}

Task<UserService::UserOpCompleted> UserService::UpgradeUser(std::string authType, std::string authToken) {
    return OpenSession("/user/login/upgrade", Credentials(authType, authToken), Options::RequireAuth, &UserModified);
}

Task<UserService::UserOpCompleted> UserService::AttachService(std::string authType, std::string authToken) {
    return OpenSession("/user/login/attach", Credentials(authType, authToken), Options::RequireAuth, &UserModified);
}

void UserService::Logout() {
    m_currentUser = nullptr;
    m_currentUserFriends.clear();
    // Raised last, so a listener that reads `CurrentUser()` or `CurrentUserFriends()` already
    // finds them empty.
    LoginChanged.Raise(nullptr);
}

Task<UserService::UserOpCompleted> UserService::ChangeCurrentUserAlias(std::string alias) {
    const Response response = co_await Post("/user/alias", {{"alias", alias}});
    const Json& accepted = response->SuccessData()["alias"];
    // The alias is taken from the reply, not from the argument. The null test is needed because
    // nobody may be logged in by the time the reply is here.
    if (accepted.IsString() && m_currentUser) m_currentUser->Alias = accepted.AsString();
    co_return UserOpCompleted{accepted.IsString(), m_currentUser, response->Status()};
}

Task<UserService::UserListOpCompleted> UserService::UpdateCurrentFriends() {
    const Response response = co_await Post("/user/login/friendslist");
    UserListOpCompleted result{.ResponseStatus = response->Status()};
    const Json& friends = response->SuccessData()["friends"];
    if (!friends.IsArray()) co_return result;

    for (const Json& record : friends.AsArray()) {
        if (!record.IsObject()) continue;
        std::shared_ptr<User> user = LoadUser(record);
        // One object that does not load fails the whole refresh: the stored friends stay and no
        // event is raised. A record that is no object is only skipped, so an object, a number and
        // an object can still give two friends.
        if (!user) co_return result;
        result.Users.push_back(std::move(user));
    }
    m_currentUserFriends = result.Users;
    FriendsUpdated.Raise(m_currentUserFriends);
    result.Success = true;
    co_return result;
}

Task<std::optional<Auth::Model::Account>> UserService::CreateNetflixUser(std::string gamerProfileId,
                                                                         std::string netflixAccessToken) {
    // Not a coroutine: the service is looked up during the call itself, so a missing one throws
    // there and not when the task is awaited.
    return ProviderAccounts()->CreateNetflix(gamerProfileId, netflixAccessToken);
}

Task<std::optional<Auth::Model::AuthResult>> UserService::LoginNetflix(std::string gamerProfileId,
                                                                       std::string netflixAccessToken,
                                                                       std::string platform) {
    return ProviderAccounts()->LoginNetflix(gamerProfileId, netflixAccessToken, platform);
}

Task<std::optional<Auth::Model::AuthResult>> UserService::Login(std::string publicKeyUrl, std::string appBundleId,
                                                                std::string playerId, std::uint64_t timestamp,
                                                                std::string salt, std::string signature, std::string) {
    return ProviderAccounts()->Login(std::move(publicKeyUrl), std::move(appBundleId), std::move(playerId), timestamp,
                                     std::move(salt), std::move(signature), Constants::SolvanePlatform);
}

Task<std::optional<Auth::Model::AuthResult>> UserService::Login(Auth::Model::AppleGameCentreParams reqParams) {
    return Login(std::move(reqParams.PublicKeyUrl), std::move(reqParams.AppBundleId), std::move(reqParams.PlayerId),
                 reqParams.Timestamp, std::move(reqParams.Salt), std::move(reqParams.Signature),
                 std::move(reqParams.Platform));
}

Task<UserService::UserOpCompleted> UserService::Create(Json::Object login) {
    const Response response = co_await Post("/user/login/create", {{"login", login}}, Options::None);
    const std::shared_ptr<User> user = LoadUser(response->SuccessData()["user"]);
    co_return UserOpCompleted{user != nullptr, user, response->Status()};
}

Task<UserService::UserOpCompleted> UserService::OpenSession(std::string path, Json::Object login, Options options,
                                                            const Event<std::shared_ptr<User>>* announcement) {
    const Response response = co_await Post(path, {{"login", login}}, options);
    const Json& reply = response->SuccessData()["login"];
    const std::shared_ptr<User> user = LoadUser(reply["user"]);
    // Both a user and a session id are needed. Lacking either, the old user, session and friends
    // stay as they were.
    if (!user || reply["session_id"].StringOr().empty())
        co_return UserOpCompleted{.ResponseStatus = response->Status()};

    // Set before the user is stored, so that `CurrentUser()` never hands out the new user without
    // a session.
    user->SessionID = reply["session_id"].AsString();
    m_currentUser = user;
    m_currentUserFriends.clear();
    // Not awaited: the login is announced and reported without waiting for the friends.
    UpdateCurrentFriends();
    announcement->Raise(user);
    co_return UserOpCompleted{true, user, response->Status()};
}

}  // namespace Ombrel::Solvane::Services
