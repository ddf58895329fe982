/*
 * Locks the game behind an upgrade popup once the server's error handling calls for it.
 * ConsumeAsync sets a shared flag, which the boot screen reads to stop its hand-over, and starts
 * the routine that keeps the popup up. ForceUpgradeChecker sends a handshake at intervals and on
 * resuming, and does nothing with the reply itself.
 */
#include "game/boot/ForceUpgrade.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "lib/backend/core/CoreObjectManager.h"
#include "lib/backend/core/requests/ARequestManager.h"
#include "lib/core/platform/NetworkState.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(Ombrel::VOSK::ForceUpgradeHandler)
VELMORA_TYPE(ForceUpgradePopup)
VELMORA_TYPE(ForceUpgradeChecker)

namespace Ombrel::VOSK {
namespace {

// Nothing in this code clears it again once it is set.
Resettable<bool> s_upgradeNeeded;

}  // namespace

void ForceUpgradeHandler::Describe(Type<ForceUpgradeHandler>& type) {
    type.Optional("androidUpgradeURL", &ForceUpgradeHandler::m_androidUpgradeURL);
}

bool ForceUpgradeHandler::ForceUpgradeNeeded() {
    return *s_upgradeNeeded;
}

Task<RequestManager::ErrorResponses> ForceUpgradeHandler::ConsumeAsync(int errorCode) {
    // std::exchange returns the old value, so the first error starts the popup routine and later
    // ones find true and start no second one.
    if (!std::exchange(*s_upgradeNeeded, true)) StartRoutine(ShowForceUpgradePopup());
    return Solvane::AppIntegration::ForceUpgradeHandler::ConsumeAsync(errorCode);
}

std::string ForceUpgradeHandler::Title() const {
    return LocalisationManager::Instance()->Translate("force_upgrade.title");
}
std::string ForceUpgradeHandler::Body() const {
    return LocalisationManager::Instance()->Translate("force_upgrade.body");
}
std::string ForceUpgradeHandler::Button() const {
    return LocalisationManager::Instance()->Translate("force_upgrade.button");
}

Routine ForceUpgradeHandler::ShowForceUpgradePopup() {
    // Lives as long as the endless loop below, so input stays blocked under this scope.
    const EnableInputScope blockForGood(false, "Force Upgrade Popup");
    while (true) {
        const auto flow = ::FlowManager::Instance();
        // Checked every frame, so the popup returns if another view replaces it. The trigger waits
        // until a screen exists and no transition is running.
        if (flow && flow->CurrentScreen() && !flow->IsTransitioning() && flow->CurrentViewName() != "ForceUpgradePopup")
            flow->Trigger("ForceUpgrade");
        co_await NextFrame();
    }
}

}  // namespace Ombrel::VOSK

void ForceUpgradeChecker::Describe(Type<ForceUpgradeChecker>& type) {
    type.Optional("secondsBetweenChecks", &ForceUpgradeChecker::m_secondsBetweenChecks);
}

void ForceUpgradeChecker::OnPause(bool paused) {
    if (!paused) StartRoutine(SendRequest());
}

Routine ForceUpgradeChecker::CheckPeriodically() {
    while (true) {
        // The pause comes first and is counted from the end of the previous check.
        co_await WaitSeconds(static_cast<float>(m_secondsBetweenChecks));
        // On its own, so that a check that fails does not end the checking.
        co_await StartRoutine(SendRequest());
    }
}

Routine ForceUpgradeChecker::SendRequest() {
    using Ombrel::Core::NetworkState;
    // One request at a time: a resume during a periodic check returns here. While offline the
    // check is skipped until the next occasion.
    if (!m_solvaneRequest.expired() || NetworkState::CurrentState() != NetworkState::Status::Online) co_return;
    Log::Info(LogID::ONLINE, "Checking for Force Upgrade");
    // The token is owned by this routine alone, so the member expires when the routine ends, by
    // failure as well, and needs no reset.
    const auto inFlight = std::make_shared<bool>();
    m_solvaneRequest = inFlight;
    co_await Ombrel::Solvane::CoreObjectManager::ServerConnection()->PostAsync(
        {"/handshake", Ombrel::RequestManager::Request::Options::RequireAuth});
    Log::Info(LogID::ONLINE, "Checking for Force Upgrade complete");
}
