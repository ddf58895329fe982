/*
 * Logs the player in to the back end and keeps the stored account up to date. A try waits for the
 * connection, then takes the user who is already authenticated, or else logs in the one on disk or
 * a newly created anonymous one. Failures come back as a result without a user, not as an
 * exception thrown here. Callers share one running try through a static task.
 */
#include "game/gameserver/VOSKSolvaneUser.h"

#include "engine/base/Statics.h"
#include "game/app/LogID.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "lib/backend/core/Error.h"
#include "lib/backend/core/identity/AuthServiceManager.h"
#include "lib/backend/core/identity/UserService.h"

namespace VOSK::Online::VOSKSolvaneUser {

using Ombrel::Solvane::SolvaneManager;
using Ombrel::Solvane::User;
using Ombrel::Solvane::AppIntegration::AuthServiceManager;
using Ombrel::Solvane::Services::UserService;

namespace {

LoginResult Fail(std::string_view reason, bool isAccountUnknown = false) {
    Log::Error(LogID::ONLINE, reason);
    return {.IsAccountUnknown = isAccountUnknown};
}

Task<LoginResult> LoginUser(Handle<UserService> users) {
    std::shared_ptr<User> user = OnlineServicesManager::LoadSolvaneUserFromDisk();
    if (!user) {
        user = (co_await users->CreateAnonymousUser()).User;
        if (!user) co_return Fail("Failed to login anonymous user");
        // Stored before the login, so that a failure there does not cost another account.
        OnlineServicesManager::SaveSolvaneUserToDisk(*user);
    }

    const auto provider = AuthServiceManager::Instance()->GetAuthService(user->PrimaryAuthService()->Type);
    if (!provider) co_return Fail("AuthServiceHandler is null");
    // An empty result is how the provider reports failure here.
    if ((co_await provider->AuthenticateUser(false)).empty()) co_return Fail("AuthService failed to authenticate");

    const auto login = co_await users->Login(provider->AuthServiceName(), user->PrimaryAuthService()->Token);
    if (login.Success) co_return LoginResult{login.User};
    // Only an answer of `LoginFailed` marks the account as unknown; with no response status, or
    // another error, the flag stays false and a later try may work.
    const bool isRefused = login.ResponseStatus && login.ResponseStatus->Is(Ombrel::Solvane::Error::LoginFailed);
    co_return Fail("AuthService failed to login", isRefused);
}

Task<LoginResult> ProcessRequest(Handle<SolvaneManager> solvane) {
    // The connection tries again by itself until a handshake works.
    co_await solvane->Connect();
    // The manager can go away during the wait, so a dead handle ends it too, and the next line
    // then returns an empty result.
    co_await WaitUntil([solvane] { return !solvane || solvane->IsReady(); });
    if (!solvane) co_return LoginResult();

    const Handle<UserService> users = solvane->GetService<UserService>();
    LoginResult result{users->CurrentUser()};
    if (!users->IsCurrentUserAuthenticated()) result = co_await LoginUser(users);
    const std::shared_ptr<User>& user = result.User;
    // A reply need not repeat the token, and the stored one is the only key to the account.
    if (user && user->PrimaryAuthService() && !user->PrimaryAuthService()->Token.empty()) {
        OnlineServicesManager::SaveSolvaneUserToDisk(*user);
    }
    co_return result;
}

}  // namespace

Task<LoginResult> SolvaneLogin(Handle<SolvaneManager> solvane) {
    static Resettable<Task<LoginResult>> latest;
    // A finished try, even a failed one, is replaced by a new one; while one is running, the
    // `solvane` passed in goes unused.
    if (latest->IsComplete()) *latest = ProcessRequest(std::move(solvane));
    return *latest;
}

}  // namespace VOSK::Online::VOSKSolvaneUser
