#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "game/app/ISignedInPlayer.h"
#include "lib/backend/core/SolvaneManager.h"
#include "lib/core/async/AsyncOperation.h"
#include "lib/core/platform/NetworkState.h"

namespace Ombrel::Solvane {
class User;
}

namespace VOSK::Online {
class VOSKRequestManager;
}

/// Brings the game online when it starts: logs in to the back end (as the stored player, or a new one), waits for the
/// A/B versions, and logs in to the game server. It tries for as long as it takes, with the connection popup in
/// between.
class OnlineServicesManager : public Component, public ISignedInPlayer {
public:
    using User = Ombrel::Solvane::User;

    static void Describe(Type<OnlineServicesManager>& type);

    /// True once both logins have worked, and until a reboot.
    bool Ready() const { return m_ready; }
    /// The back end's current user; null while nobody is logged in.
    const std::shared_ptr<User>& SolvaneUser() const override { return m_solvaneUser; }
    const std::shared_ptr<VOSK::Online::VOSKRequestManager>& RequestManager() const { return m_requestManager; }
    const Handle<Ombrel::Solvane::SolvaneManager>& SolvaneManager() const { return m_solvaneManager; }

    /// Null when the back end has no such service.
    template <class T>
    T* GetSolvaneService() const {
        return m_solvaneManager->GetService<T>();
    }

    /// Revives an expired game-server session.
    AsyncOperationPtr<> VOSKReLogin();
    /// Gets a new session from the back end, for when the servers have forgotten this one. A failure changes nothing.
    Task<> RenewSolvaneSession();
    /// Forgets the player and goes through the whole start-up again. Log the back end's user out first.
    Routine Reboot();

    /// The login that the next start uses. Deleting, and saving unless told otherwise, write the save at once.
    static void SaveSolvaneUserToDisk(const User& user, bool writeNow = true);
    static std::shared_ptr<User> LoadSolvaneUserFromDisk();
    static void DeleteStoredUser();

    /// After the player's manager, before the service manager.
    int ExecutionOrder() const override { return -37; }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnSolvaneUserChanged(const std::shared_ptr<User>& user);
    void OnNetworkStateChanged(const Ombrel::Core::NetworkState::Status& status);

    void StartInitServices();
    Routine AskForNetwork();
    Routine InitServices();
    Routine LogInToSolvane();
    Task<bool> WaitForSolvaneConnection();
    Routine LogInToGameServer();

    Handle<Ombrel::Solvane::SolvaneManager> m_solvaneManager;
    float m_requestTimeOut = 10;

    std::shared_ptr<VOSK::Online::VOSKRequestManager> m_requestManager;
    std::shared_ptr<User> m_solvaneUser;
    bool m_ready = false;
    bool m_hasStarted = false;
    bool m_hasHadFirstFrame = false;
};
