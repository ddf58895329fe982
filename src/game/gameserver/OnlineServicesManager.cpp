/*
 * Runs the start-up sequence that takes the game online. OnCreate builds the request manager, then
 * starts InitServices at once or on the first network change. That routine waits for the first
 * frame, logs in to the back end, waits for the remote configuration, loads balancing data,
 * refreshes the inbox and logs in to the game server before it sets m_ready. Both logins loop
 * until they succeed. The back end's login is kept in the default save under one key, and
 * m_solvaneUser follows the user service's events.
 */
#include "game/gameserver/OnlineServicesManager.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/RemoteConfigManager.h"
#include "game/balancing/BalancingManager.h"
#include "game/gameserver/ILoginInbox.h"
#include "game/gameserver/VOSKServerConfig.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/VOSKSolvaneUser.h"
#include "game/gameserver/services/PlayerServices.h"
#include "game/gameserver/services/ProgressServices.h"
#include "lib/backend/core/TimeService.h"
#include "lib/backend/core/identity/UserService.h"
#include "lib/core/config/ConfigManager.h"
#include "lib/core/platform/NetworkState.h"
#include "lib/storage/DefaultSave.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/storage/io/KeyValueSaveFileStream.h"

using namespace VOSK::Online;
using Ombrel::Core::NetworkState;
using Ombrel::Core::KVS::DefaultSave;
using Ombrel::Solvane::Services::TimeService;
using Ombrel::Solvane::Services::UserService;

namespace {

constexpr const char* StoredLoginKey = "SolvaneUser";

// The waits between failed logins: 0.1 seconds, then five more each time, up to 30.
class RetryCoolDown {
public:
    // The exchange returns the old value while storing the next, so the waits run 0.1, 5.1, 10.1,
    // 15.1, 20.1, 25.1, 30 and then stay at 30.
    WaitSeconds Next() { return WaitSeconds(std::exchange(m_seconds, std::min(m_seconds + 5, 30.0f))); }

private:
    float m_seconds = 0.1f;
};

// The save holds the only key to the old account, which may well exist on another server, so a copy is kept first.
void SetStoredPlayerAside() {
    // The time in seconds is part of the name, so copies made in different seconds do not replace
    // each other.
    const std::string copyName = Format("{0}-{1}", DefaultSave::SAVE_NAME, DateTime::UtcNow().ToUnixSeconds());
    try {
        Ombrel::Core::KVS::IO::KeyValueSaveFileStream copy(copyName);
        DefaultSave::Instance()->SaveTo(copy);
    } catch (const std::exception& error) {
        Log::Error(LogID::ONLINE, "The stored login stays, as the save could not be copied: {0}", error.what());
        // Without a copy nothing is deleted: profile and login stay, and the login loop goes round
        // again.
        return;
    }
    // The profile is about the old club: its tutorial, its badges, its cats.
    for (const auto& entry : std::vector(PlayerProfile::GetAllSavedKeys().keys)) PlayerProfile::DeleteKey(entry.Key);
    OnlineServicesManager::DeleteStoredUser();
}

}  // namespace

VELMORA_TYPE(OnlineServicesManager)

void OnlineServicesManager::Describe(Type<OnlineServicesManager>& type) {
    type.Required("solvaneManager", &OnlineServicesManager::m_solvaneManager)
        .Optional("requestTimeOut", &OnlineServicesManager::m_requestTimeOut);
}

AsyncOperationPtr<> OnlineServicesManager::VOSKReLogin() {
    return GetService<VOSKUserService>()->ReLogin();
}

// Needs both a stored login and a user who is authenticated at present; otherwise it ends without
// sending anything.
Task<> OnlineServicesManager::RenewSolvaneSession() {
    const std::shared_ptr<User> stored = LoadSolvaneUserFromDisk();
    const Handle<UserService> users = GetSolvaneService<UserService>();
    if (!stored || !users->IsCurrentUserAuthenticated()) co_return;
    co_await users->Login(stored->PrimaryAuthService()->Type, stored->PrimaryAuthService()->Token);
}

// VOSKUser has to be cleared, because LogInToGameServer sends no login while one is set. The
// first-frame flag keeps its value, so a reboot after that frame does not wait for another.
Routine OnlineServicesManager::Reboot() {
    GameContext::Instance()->VOSKUser = nullptr;
    m_ready = false;
    m_solvaneUser = nullptr;
    co_await InitServices();
}

void OnlineServicesManager::SaveSolvaneUserToDisk(const User& user, bool writeNow) {
    const Ombrel::Solvane::UserAuthService* login = user.PrimaryAuthService();
    if (!login) throw std::invalid_argument("A user without a primary login cannot be stored");
    const auto stored = DefaultSave::Instance()->GetDictionary(StoredLoginKey, true);
    stored->SetString("type", login->Type);
    stored->SetString("token", login->Token);
    stored->SetString("id", login->ID);
    if (writeNow) DefaultSave::Instance()->SaveIfModified();
}

std::shared_ptr<OnlineServicesManager::User> OnlineServicesManager::LoadSolvaneUserFromDisk() {
    const auto stored = DefaultSave::Instance()->GetDictionary(StoredLoginKey);
    if (!stored) return nullptr;
    // The constructor takes type, id and token in that order, unlike the order in which they are
    // saved. All three are read the same way, so the compiler would not notice a swap.
    return std::make_shared<User>(stored->GetString("type"), stored->GetString("id"), stored->GetString("token"));
}

void OnlineServicesManager::DeleteStoredUser() {
    DefaultSave::Instance()->RemoveKey(StoredLoginKey);
    DefaultSave::Instance()->Save();
}

void OnlineServicesManager::OnCreate() {
    GameContext::Instance()->OnlineServicesManager = this;
    Object().KeepAcrossScenes();

    const auto config = Ombrel::Core::ConfigManager::Instance()->GetConfig<VOSKServerConfig>();
    if (!config) throw std::logic_error("There is no game server to talk to: make a ServerLink first");
    // Comes before any start, since both InitServices and AskForNetwork go through the request
    // manager.
    m_requestManager = std::make_shared<VOSKRequestManager>(this, *config, m_requestTimeOut);

    // Without a network the start waits for the first news of one, whatever it says.
    if (NetworkState::CurrentState() == NetworkState::Status::Online) {
        StartInitServices();
    } else {
        NetworkState::NetworkStateChanged().Subscribe(this, &OnlineServicesManager::OnNetworkStateChanged);
    }
}

// Not on creation, when the back end's manager may have no services yet.
void OnlineServicesManager::OnFirstFrame() {
    // The subscriptions come before the flag that lets InitServices go on, so the events of the
    // first login are not missed.
    const Handle<UserService> users = GetSolvaneService<UserService>();
    users->LoginChanged.Subscribe(this, &OnlineServicesManager::OnSolvaneUserChanged);
    users->UserModified.Subscribe(this, &OnlineServicesManager::OnSolvaneUserChanged);
    m_hasHadFirstFrame = true;
    if (!m_hasStarted) StartRoutine(AskForNetwork());
}

void OnlineServicesManager::OnNetworkStateChanged(const NetworkState::Status&) {
    // Unsubscribing first keeps a later network change from starting InitServices a second time.
    NetworkState::NetworkStateChanged().Unsubscribe(this, &OnlineServicesManager::OnNetworkStateChanged);
    StartInitServices();
}

void OnlineServicesManager::StartInitServices() {
    m_hasStarted = true;
    StartRoutine(InitServices());
}

// While the start waits for a network, the player is told why nothing moves.
Routine OnlineServicesManager::AskForNetwork() {
    // The flag is read only between popups: if the start begins while one is awaited, the loop
    // ends once that popup returns.
    while (!m_hasStarted) {
        Log::Warning(LogID::ONLINE, "No network connection");
        co_await m_requestManager->ErrorHandler().ExternalShowNetworkError();
    }
}

void OnlineServicesManager::OnSolvaneUserChanged(const std::shared_ptr<User>& user) {
    m_solvaneUser = user;
}

Routine OnlineServicesManager::InitServices() {
    // The back end's services and their events are there from the first frame on.
    co_await WaitUntil([this] { return m_hasHadFirstFrame; });
    co_await LogInToSolvane();
    const Handle<RemoteConfigManager> remoteConfig = GameContext::Instance()->RemoteConfigManager;
    // A null configuration manager counts as complete; otherwise the start would wait for ever.
    co_await WaitUntil([remoteConfig] { return !remoteConfig || remoteConfig->Complete(); });

    BalancingManager::Instance()->LoadBalancingDataFromProfile();
    if (const auto inbox = AsInterface<ILoginInbox>(GameContext::Instance()->InboxManager)) {
        co_await inbox->RefreshAtLogin();
    } else {
        co_await GetService<VOSKInboxService>()->GetInboxMessages(true);
    }
    co_await LogInToGameServer();

    Log::Info(LogID::ONLINE, "Querying time service");
    // The service may be absent, and nothing is awaited here, so m_ready does not promise that the
    // time has been synchronised.
    if (auto* time = GetSolvaneService<TimeService>()) time->Synchronise(false);
    m_ready = true;
    Log::Info(LogID::ONLINE, "OnlineServicesManager - Finished InitServices");
}

Routine OnlineServicesManager::LogInToSolvane() {
    Log::Info(LogID::ONLINE, "Logging in to Solvane...");
    // Asks for the connection without waiting for it. A round of the loop waits only if it finds
    // the connection not ready.
    m_solvaneManager->Connect();
    RequestErrorHandler& errors = m_requestManager->ErrorHandler();
    for (RetryCoolDown coolDown;;) {
        // Declared inside the loop so that an IsAccountUnknown from one round cannot carry over
        // into a round that sends no login, such as an offline one.
        VOSKSolvaneUser::LoginResult login;
        if (NetworkState::CurrentState() == NetworkState::Status::Offline) {
            Log::Warning(LogID::ONLINE, "No network connection");
        } else if (!m_solvaneManager->IsReady() && !(co_await WaitForSolvaneConnection())) {
            // A login waits for the connection, but with the back end out of reach the player is told so.
            Log::Warning(LogID::ONLINE, "The back end cannot be reached");
        } else {
            Log::Info(LogID::ONLINE, "Requesting Solvane login");
            login = co_await VOSKSolvaneUser::SolvaneLogin(m_solvaneManager);
            m_solvaneUser = login.User;
            if (m_solvaneUser) break;
            Log::Warning(LogID::ONLINE, "SolvaneLogin failed");
            co_await coolDown.Next();
        }

        // Rounds without a login arrive here with an empty result and are paced by the popup or
        // the upgrade wait. If the player declines a new account, nothing is set aside and the
        // next round starts.
        if (login.IsAccountUnknown) {
            if (co_await errors.OfferNewAccount()) SetStoredPlayerAside();
        } else if (m_solvaneManager->IsUpgradeRequired()) {
            // An outdated app has been told so by an alert that stays, and its connection is not at fault.
            co_await coolDown.Next();
        } else {
            co_await errors.ExternalShowNetworkError();
        }
    }
    // The loop is left only by the break that follows a non-null user, so there is one to read
    // here.
    Log::Info(LogID::ONLINE, "Solvane User logged in: {0}", m_solvaneUser->SolvaneID);
}

// The connection keeps trying by itself; this waits for the attempt under way, or one more.
Task<bool> OnlineServicesManager::WaitForSolvaneConnection() {
    co_await m_solvaneManager->Connect();
    co_return m_solvaneManager->IsReady();
}

Routine OnlineServicesManager::LogInToGameServer() {
    Log::Info(LogID::ONLINE, "Logging in to VOSK server...");
    for (RetryCoolDown coolDown; !GameContext::Instance()->VOSKUser;) {
        Log::Info(LogID::ONLINE, "Requesting VOSK server login");
        co_await GetService<VOSKUserService>()->Login();
        // Success is judged by whether the context now holds a user, not by what Login returns. A
        // failed round shows no popup from here; it is logged and followed by the growing wait.
        if (GameContext::Instance()->VOSKUser) break;
        Log::Error(LogID::ONLINE, "VOSKLogin Failed");
        co_await coolDown.Next();
    }
    Log::Info(LogID::ONLINE, "VOSKLogin Complete");
}
