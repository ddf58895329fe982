#pragma once

#include "engine/async/Routine.h"
#include "lib/core/Singleton.h"

/// Signs the player in to the platform's games service: interactively the first time on a device, silently ever after.
class PlatformServices : public Ombrel::Core::SceneSingleton<PlatformServices> {
public:
    static constexpr auto REQUESTED_SIGN_IN_KEY = "PlatformServices.RequestedSignIn";
    static constexpr auto HAS_SIGNED_IN_KEY = "PlatformServices.HasSignedIn";
    /// How long an answer is waited for.
    static constexpr double PatienceSeconds = 30;

    /// Ends whatever the answers are, and without them too.
    Routine Login();
    Routine AuthenticateLocalUser();

private:
    void OnSignInComplete(bool success, const std::string& message);

    bool m_signInRunning = false;
    bool m_authenitcating = false;
};
