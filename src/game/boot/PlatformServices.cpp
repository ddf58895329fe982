/*
 * Signs in to the games service and then authenticates the local user. The service answers through
 * callbacks, which clear a flag that the waiting routine polls until a deadline. Login waits for
 * the sign-in only if it is interactive; after a silent one it goes straight on to the
 * authentication.
 */
#include "game/boot/PlatformServices.h"

#include "device/IGamesService.h"
#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Preferences.h"
#include "game/app/LogID.h"

VELMORA_TYPE(PlatformServices)

namespace {

// The predicate is taken by value, so it lives as long as the coroutine. Running out of time only
// logs a warning, and the caller goes on.
Routine AwaitAnswer(std::function<bool()> isPending) {
    const double deadline = Clock::RealSeconds() + PlatformServices::PatienceSeconds;
    co_await WaitWhile([&] { return isPending() && Clock::RealSeconds() < deadline; });
    if (isPending()) Log::Warning(LogID::PLATFORM_SERVICES, "The games service did not answer");
}

}  // namespace

Routine PlatformServices::Login() {
    Log::Info(LogID::PLATFORM_SERVICES, "Android Login called");
    const bool silent = Preferences::GetInt(REQUESTED_SIGN_IN_KEY, 0) == 1;
    Preferences::SetInt(REQUESTED_SIGN_IN_KEY, 1);
    Log::Info(LogID::PLATFORM_SERVICES, "Signing in, silent = {0}", silent);

    // Set before the call, so that an answer given at once is not overwritten and then waited for.
    m_signInRunning = true;
    Device::IGamesService::Current().SignIn(silent, [self = Handle(this)](bool success, const std::string& message) {
        if (self) self->OnSignInComplete(success, message);
    });
    if (!silent) co_await AwaitAnswer([this] { return m_signInRunning; });
    co_await AuthenticateLocalUser();
}

Routine PlatformServices::AuthenticateLocalUser() {
    m_authenitcating = true;
    Device::IGamesService::Current().AuthenticateLocalUser(
        [self = Handle(this)](bool success, const std::string& message) {
            if (self) self->m_authenitcating = false;
            Log::Info(LogID::PLATFORM_SERVICES, "Local user authenticated: {0}, {1}", success, message);
        });
    co_await AwaitAnswer([this] { return m_authenitcating; });
}

void PlatformServices::OnSignInComplete(bool success, const std::string& message) {
    Log::Info(LogID::PLATFORM_SERVICES, "OnSignInComplete\nsuccess = {0}\nmessage = {1}", success, message);
    m_signInRunning = false;
    if (success) Preferences::SetInt(HAS_SIGNED_IN_KEY, 1);
}
