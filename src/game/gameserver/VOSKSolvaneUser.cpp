#include "game/gameserver/VOSKSolvaneUser.h"

#include "engine/base/Statics.h"
#include "game/app/LogID.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "lib/backend/core/identity/AuthServiceManager.h"
#include "lib/backend/core/identity/UserService.h"

namespace VOSK::Online::VOSKSolvaneUser {

using Ombrel::Solvane::SolvaneManager;
using Ombrel::Solvane::User;
using Ombrel::Solvane::AppIntegration::AuthServiceManager;
using Ombrel::Solvane::Services::UserService;
using UserTask = Task<std::shared_ptr<User>>;

namespace {

std::nullptr_t Fail(std::string_view reason) {
    Log::Error(LogID::ONLINE, reason);
    return nullptr;
}

UserTask LoginUser(Handle<UserService> users) {
    std::shared_ptr<User> user = OnlineServicesManager::LoadSolvaneUserFromDisk();
    if (!user) {
        user = (co_await users->CreateAnonymousUser()).User;
        if (!user) co_return Fail("Failed to login anonymous user");
        // Stored before the login, so that a failure there does not cost another account.
        OnlineServicesManager::SaveSolvaneUserToDisk(*user);
    }

    const auto provider = AuthServiceManager::Instance()->GetAuthService(user->PrimaryAuthService()->Type);
    if (!provider) co_return Fail("AuthServiceHandler is null");
    if ((co_await provider->AuthenticateUser(false)).empty()) co_return Fail("AuthService failed to authenticate");

    const auto login = co_await users->Login(provider->AuthServiceName(), user->PrimaryAuthService()->Token);
    if (!login.Success) co_return Fail("AuthService failed to login");
    co_return login.User;
}

UserTask ProcessRequest(Handle<SolvaneManager> solvane) {
    co_await solvane->Connect();
    if (!solvane->IsReady()) co_return nullptr;

    const Handle<UserService> users = solvane->GetService<UserService>();
    std::shared_ptr<User> user = users->CurrentUser();
    if (!users->IsCurrentUserAuthenticated()) user = co_await LoginUser(users);
    // A reply need not repeat the token, and the stored one is the only key to the account.
    if (user && user->PrimaryAuthService() && !user->PrimaryAuthService()->Token.empty()) {
        OnlineServicesManager::SaveSolvaneUserToDisk(*user);
    }
    co_return user;
}

}  // namespace

UserTask SolvaneLogin(Handle<SolvaneManager> solvane) {
    static Resettable<UserTask> latest;
    if (latest->IsComplete()) *latest = ProcessRequest(std::move(solvane));
    return *latest;
}

}  // namespace VOSK::Online::VOSKSolvaneUser
