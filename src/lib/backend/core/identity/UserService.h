#pragma once

#include "engine/base/Event.h"
#include "lib/backend/core/OnlineService.h"
#include "lib/backend/core/identity/AuthModels.h"
#include "lib/backend/core/identity/User.h"

namespace Ombrel::Solvane::Services {

/// Holds the current user with their session and friends, and creates accounts, logs in and changes the alias. It never
/// retries and never forgets a login: a failure changes nothing here.
class UserService : public OnlineService {
public:
    using UserList = std::vector<std::shared_ptr<Solvane::User>>;

    struct UserOpCompleted {
        bool Success = false;
        std::shared_ptr<Solvane::User> User;
        std::optional<Solvane::ResponseStatus> ResponseStatus;
    };

    struct UserListOpCompleted {
        bool Success = false;
        UserList Users;
        std::optional<Solvane::ResponseStatus> ResponseStatus;
    };

    const std::shared_ptr<User>& CurrentUser() const { return m_currentUser; }
    /// Only stores the user: no event is raised, and the friends stay.
    void SetCurrentUser(std::shared_ptr<User> user) { m_currentUser = std::move(user); }
    const UserList& CurrentUserFriends() const { return m_currentUserFriends; }
    bool IsCurrentUserAuthenticated() const { return m_currentUser && m_currentUser->IsAuthenticated(); }

    /// A created user is only handed to the caller, who then logs it in.
    Task<UserOpCompleted> CreateAnonymousUser();
    Task<UserOpCompleted> CreateAuthenticatedUser(std::string authType, std::string authToken);

    /// Each of these makes the account in the reply the current user.
    Task<UserOpCompleted> Login(std::string authType, std::string authToken);
    Task<UserOpCompleted> UpgradeUser(std::string authType, std::string authToken);
    Task<UserOpCompleted> AttachService(std::string authType, std::string authToken);
    /// Tells the back end nothing.
    void Logout();

    Task<UserOpCompleted> ChangeCurrentUserAlias(std::string alias);
    Task<UserListOpCompleted> UpdateCurrentFriends();

    /// These go through `AuthService`, and throw when the service list lacks it.
    Task<std::optional<Auth::Model::Account>> CreateNetflixUser(std::string gamerProfileId,
                                                                std::string netflixAccessToken);
    Task<std::optional<Auth::Model::AuthResult>> LoginNetflix(std::string gamerProfileId,
                                                              std::string netflixAccessToken, std::string platform);
    /// Always logs in for this app's platform: `platform` is not used.
    Task<std::optional<Auth::Model::AuthResult>> Login(std::string publicKeyUrl, std::string appBundleId,
                                                       std::string playerId, std::uint64_t timestamp, std::string salt,
                                                       std::string signature, std::string platform);
    Task<std::optional<Auth::Model::AuthResult>> Login(Auth::Model::AppleGameCentreParams reqParams);

    /// With null after a logout.
    Event<std::shared_ptr<User>> LoginChanged;
    /// After an upgrade or an attach.
    Event<std::shared_ptr<User>> UserModified;
    Event<UserList> FriendsUpdated;

private:
    Task<UserOpCompleted> Create(Json::Object login);
    Task<UserOpCompleted> OpenSession(std::string path, Json::Object login, Options options,
                                      const Event<std::shared_ptr<User>>* announcement);

    std::shared_ptr<User> m_currentUser;
    UserList m_currentUserFriends;
};

}  // namespace Ombrel::Solvane::Services
