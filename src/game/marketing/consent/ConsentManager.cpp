/*
 * Brings the player's consent to ads and data use into line between the device, the server and the
 * advertising services. DoConsentRoutine sets up the service and any unsent choice, then
 * UpdateConsentStatus waits for a login, reads the server's record and either reuses an answer,
 * opts the player in or prompts. A choice is stored on the device as pending before it is sent and
 * becomes confirmed only when the server accepts it. PropagateConsentStatusToOtherSystems then
 * passes the result to the ad services and marks the gathering as completed.
 */
#include "game/marketing/consent/ConsentManager.h"

#include "device/IAdMediation.h"
#include "device/IConnectivity.h"
#include "engine/async/Waits.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Preferences.h"
#include "engine/base/Statics.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/marketing/consent/ConsentLinkUtility.h"
#include "game/marketing/consent/iOS14ConsentPopup.h"
#include "lib/advertising/Advertising.h"
#include "lib/analytics/Analytics.h"
#include "lib/backend/core/identity/UserService.h"
#include "lib/core/config/ConfigManager.h"
#include "lib/core/platform/Links.h"
#include "lib/core/platform/Parameters.h"
#include "lib/ui/flow/FlowManager.h"

using namespace Ombrel::Solvane::Services;

namespace {

constexpr LogCategory ConsentLog{"Consent"};

Resettable<ConsentManager> s_manager;

OnlineServicesManager* Online() {
    GameContext* context = GameContext::Instance();
    return context ? context->OnlineServicesManager.Get() : nullptr;
}

/// The social-ads service's data-processing options: limited data use ("LDU") or none, for country 0 and state 0.
void SetSocialAdsLimitDataUsageFlag(bool limit) {
    Log::Info(ConsentLog, "Data processing options: {0}, country 0, state 0", limit ? "LDU" : "None");
    Device::IAdMediation::Current().SetLimitedDataUse(limit);
}

/// Shows the popup and waits for the player's answer.
Task<ConsentAction> PromptWithPopup(std::shared_ptr<Consent> consent) {
    co_await NextFrame();
    // The popup is triggered through the flow manager, so this waits until one exists and shows a
    // screen.
    co_await WaitUntil([] { return FlowManager::Instance() && FlowManager::Instance()->CurrentScreen(); });
    // Shared between this coroutine and the popup: the popup receives the consent in it, and the
    // answer is read back from Result.
    auto params = std::make_shared<iOS14ConsentPopup::EnterParams>();
    params->Consent = std::move(consent);
    FlowManager::Instance()->Trigger("LaunchiOS14ConsentPopup", params);
    // There is no time limit here: the routine stays suspended until Result holds an answer.
    co_await WaitUntil([params] { return params->Result.has_value(); });
    FlowManager::Instance()->ClosePopup();
    Log::Info(ConsentLog, "PromptForConsent Result {0}", EnumName(*params->Result));
    // Any result other than Accepted counts as a refusal.
    co_return *params->Result == iOS14ConsentPopup::ConsentResult::Accepted ? ConsentAction::OptIn
                                                                            : ConsentAction::Rejected;
}

}  // namespace

ConsentManager* ConsentManager::Instance() {
    return &*s_manager;
}

ConsentManager::~ConsentManager() {
    // The registration holds a pointer to this object, so it has to go before the object does.
    Ombrel::Analytics::Analytics::RemoveSegmentationProvider(this);
}

namespace {

// Falls back to a default LinksConfig when none is loaded, so callers need no null check.
Ombrel::Core::LinksConfig Links() {
    const auto config = Ombrel::Core::ConfigManager::Instance()->GetConfig<Ombrel::Core::LinksConfig>();
    return config ? *config : Ombrel::Core::LinksConfig();
}

}  // namespace

std::string ConsentManager::ManageConsentLink() {
    const std::string page = Links().consentAddress;
    if (page.empty()) return {};
    // The parameters follow the page's address directly, with no separator added, so the
    // configured address must already end where a query's parameters can begin.
    std::string link = page + Format("app={0}&platform={1}&advertisingid={2}", Ombrel::Core::Parameters::AppShortName(),
                                     GetPlatformForConsent(), AdvertisingIDProcessed());
    OnlineServicesManager* online = Online();
    if (const Ombrel::Solvane::User* user = online ? online->SolvaneUser().get() : nullptr) {
        // Only a positive id is added; without a user, or with an id of 0, the link simply has no
        // "currentid".
        if (const auto id = static_cast<int32_t>(user->SolvaneID); id > 0) link += Format("&currentid={0}", id);
    }
    // Done last, on the finished link, since only the host is replaced and the parameters are
    // kept.
    return ConsentLinkUtility::FixSolvaneURL(link);
}

std::string ConsentManager::PrivacyPolicyLink() {
    return Links().privacyPolicyAddress;
}

std::string ConsentManager::GetPlatformForConsent() {
    return std::string(ConsentService::ConsentPlatformIdentifier);
}

std::string ConsentManager::AdvertisingIDProcessed() {
    return Ombrel::Analytics::SystemSegmentationProvider::AdvertisingIDProcessed();
}

// The order matters: UpdateConsentStatus stops at once without the service, and it relies on the
// pending choice being loaded. Removing the provider before registering it keeps a repeated run
// from registering it twice.
Task<> ConsentManager::DoConsentRoutine() {
    Log::Info(ConsentLog, "DoConsentRoutine");
    if (OnlineServicesManager* online = Online()) m_consentService = online->GetSolvaneService<ConsentService>();
    Ombrel::Analytics::Analytics::RemoveSegmentationProvider(this);
    Ombrel::Analytics::Analytics::RegisterSegmentationProvider(this);
    LoadPendingConsent();
    co_await UpdateConsentStatus();
}

void ConsentManager::LoadPendingConsent() {
    // Preferences are read only while the value is unset. Afterwards the copy in memory counts,
    // including None.
    if (m_pendingConsentAction) return;
    const std::string name = Preferences::GetString(PP_PENDING_CONSENT_KEY, "None");
    // Kept under the action's own name, as `WriteConsentStatus` stores it; the back end's word is read as well.
    std::optional<ConsentAction> action = ParseEnum<ConsentAction>(name);
    if (!action) action = ConsentHelpers::TryParseConsentAction(name);
    // A stored word that neither parser knows becomes None, so it is not treated as a choice to
    // send.
    m_pendingConsentAction = action.value_or(ConsentAction::None);
}

bool ConsentManager::HasPendingConsent() const {
    return m_pendingConsentAction.value_or(ConsentAction::None) != ConsentAction::None;
}

bool ConsentManager::HasConfirmedConsent() {
    // Tests for the key alone and not its value, so a stored None counts too.
    return Preferences::HasKey(PP_CONFIRMED_CONSENT_KEY);
}

Task<> ConsentManager::UpdateConsentStatus() {
    Log::Info(ConsentLog, "[UpdateConsentStatus] Starting consent");
    Log::Info(ConsentLog, "await WaitForSolvaneLogin();");
    // Without a service the login is not waited for at all. This exit leaves State and any pending
    // choice untouched, so the choice can still be sent in a later run.
    if (!m_consentService || !co_await WaitForSolvaneLogin()) {
        Log::Info(ConsentLog, "No Solvane. Stop.");
        co_return;
    }
    Log::Info(ConsentLog, "m_consentService.CheckConsentStatus() | ConsentPlatformIdentifier: {0}",
              ConsentService::ConsentPlatformIdentifier);
    std::shared_ptr<Consent> consent;
    try {
        consent = co_await m_consentService->CheckConsentStatus();
    } catch (const std::exception& error) {
        // A reply that cannot be read is treated as no record, so that the boot goes on.
        Log::Warning(ConsentLog, "The consent record could not be read: {0}", error.what());
    }
    Log::Info(ConsentLog, "currentConsent {0}", consent ? consent->ToString() : "null");
    if (!consent) {
        State = ConsentRequestState::ConsentGatheringCompleted;
        Preferences::SetString(PP_CONFIRMED_CONSENT_KEY, EnumName(ConsentAction::None));
        Preferences::Save();
        Log::Info(ConsentLog, "[UpdateConsentStatus] Already have consent. Stop");
        co_return;
    }
    // The server holds no consent, so a confirmation kept on this device no longer matches it and
    // is dropped.
    if (consent->Status == ConsentStatus::NoneProvided && HasConfirmedConsent()) {
        Log::Info(ConsentLog, "ClearConfirmedConsent");
        Preferences::DeleteKey(PP_CONFIRMED_CONSENT_KEY);
    }
    // An answer on the server wins over one still waiting on the device. Clearing the pending one
    // before the check below keeps it from being sent over the server's answer.
    if (consent->UserAction != ConsentAction::None) {
        Preferences::DeleteKey(PP_PENDING_CONSENT_KEY);
        m_pendingConsentAction = ConsentAction::None;
    }
    Log::Info(ConsentLog, "HasPendingConsent: {0}, ForceConsentRequest: False, {1}, {2}", HasPendingConsent(),
              EnumName(consent->UserActionType), EnumName(consent->UserAction));

    // The first case that fits is taken, so a pending choice comes before everything else. With
    // nothing pending, UserCanOptOut and None leads to the automatic opt-in, UserCanOptOut and
    // Rejected is only propagated, and another type with None leads to the prompt.
    const bool canOptOut = consent->UserActionType == UserConsentActionType::UserCanOptOut;
    if (HasPendingConsent()) {
        Log::Info(ConsentLog, "[UpdateConsentStatus] PropagateConsentStatusToOtherSystems - Has Pending Consent");
        WriteConsentStatus(*m_pendingConsentAction);
        co_await PropagateConsentStatusToOtherSystems();
    } else if (canOptOut && consent->UserAction == ConsentAction::None) {
        Log::Info(ConsentLog, "[UpdateConsentStatus] PropagateConsentStatusToOtherSystems - Auto OptIn");
        WriteConsentStatus(ConsentAction::OptIn);
        co_await PropagateConsentStatusToOtherSystems();
    } else if (canOptOut || consent->UserAction != ConsentAction::None) {
        Log::Info(ConsentLog, "[UpdateConsentStatus] PropagateConsentStatusToOtherSystems - Already received consent");
        co_await PropagateConsentStatusToOtherSystems();
    } else {
        // Stays in this state while the popup is open; propagating the result is what moves it to
        // completed.
        State = ConsentRequestState::WaitingForUserConsentAction;
        Log::Info(ConsentLog, "[UpdateConsentStatus] Prompting for consent");
        co_await PromptForConsent(consent);
        Log::Info(ConsentLog, "[UpdateConsentStatus] PropagateConsentStatusToOtherSystems - User choice");
        PropagateConsentStatusToOtherSystems();
        Log::Info(ConsentLog, "[UpdateConsentStatus] Done");
    }
}

// Returns true once a user is logged in. The waits for a connection and for a user have separate
// limits, so the longest wait is the sum of both. The user service is held by plain pointer across
// frames and must outlive them.
Task<bool> ConsentManager::WaitForSolvaneLogin() {
    OnlineServicesManager* online = Online();
    auto* users = online ? online->GetSolvaneService<UserService>() : nullptr;
    if (!users) {
        Log::Info(ConsentLog, "No user service. Exit.");
        co_return false;
    }
    if (users->CurrentUser()) {
        Log::Info(ConsentLog, "Already have user. Early out.");
        co_return true;
    }
    if (!Device::IConnectivity::Current().IsConnected()) {
        Log::Info(ConsentLog, "Wait for connection");
        const double limit = Clock::RealSeconds() + m_timeToWaitForOnlineConnection;
        co_await WaitUntil(
            [limit] { return Device::IConnectivity::Current().IsConnected() || Clock::RealSeconds() >= limit; });
        // The wait ends on a connection or on the time limit, so the connection is asked again to
        // tell which it was.
        const bool connected = Device::IConnectivity::Current().IsConnected();
        Log::Info(ConsentLog, "Connection reachable: {0}", connected);
        if (!connected) co_return false;
    }
    // The login may have finished while the connection was awaited, which makes the second wait
    // needless.
    if (users->CurrentUser()) {
        Log::Info(ConsentLog, "Already have user. Early out.");
        co_return true;
    }
    Log::Info(ConsentLog, "Wait for User");
    const double limit = Clock::RealSeconds() + m_timeToWaitForSolvaneConnection;
    co_await WaitUntil([users, limit] { return users->CurrentUser() || Clock::RealSeconds() >= limit; });
    Log::Info(ConsentLog, "Have user: {0}", users->CurrentUser() != nullptr);
    co_return users->CurrentUser() != nullptr;
}

// Stores the choice as pending before sending it, so that a run that ends before the reply leaves
// it for LoadPendingConsent to find. The service must not be null here; UpdateConsentStatus checks
// that before it goes on.
Task<> ConsentManager::WriteConsentStatus(ConsentAction action) {
    m_pendingConsentAction = action;
    Preferences::SetString(PP_PENDING_CONSENT_KEY, EnumName(action));
    Preferences::Save();
    ConsentService* service = m_consentService;
    bool sent = false;
    try {
        // An exception leaves sent at false, so a thrown error and a refused update end the same
        // way.
        sent = co_await service->UpdateConsent(action);
    } catch (const std::exception& error) {
        Log::Warning(ConsentLog, "WriteConsentStatus: {0}", error.what());
    }
    if (!sent) {
        // Kept as pending, and sent again at the next boot.
        Log::Info(ConsentLog, "WriteConsentStatus failed {0}", EnumName(action));
        co_return;
    }
    // Only an accepted choice moves from pending to confirmed, and one save covers both changes.
    Preferences::DeleteKey(PP_PENDING_CONSENT_KEY);
    m_pendingConsentAction = ConsentAction::None;
    Preferences::SetString(PP_CONFIRMED_CONSENT_KEY, EnumName(action));
    Preferences::Save();
    Log::Info(ConsentLog, "WriteConsentStatus success {0}", EnumName(action));
}

Task<> ConsentManager::PropagateConsentStatusToOtherSystems() {
    co_await NextFrame();
    // Works from the service's current record and not from the action just chosen. Without a
    // record it returns early and State keeps its value.
    const std::shared_ptr<Consent> consent = m_consentService ? m_consentService->CurrentConsent() : nullptr;
    if (!consent) co_return;
    // Silence counts as consent only where the player can opt out: UserCanOptOut with None gives
    // true, while another type with None gives false, as Rejected does for both.
    const bool consented =
        consent->UserAction == ConsentAction::OptIn ||
        (consent->UserActionType == UserConsentActionType::UserCanOptOut && consent->UserAction == ConsentAction::None);
    const bool limitDataUse = !consented;
    // The two settings run in opposite directions. For a rejected consent, SetConsent passes false
    // to personalised ads, while SetDoNotSell passes true; both limit the social-ads data. With
    // None the ad services are left alone, but the gathering still completes.
    switch (consent->AdsInteraction) {
        case ConsentAdsInteraction::SetConsent:
            Ombrel::Advertising::Advertising::SetConsentedToPersonalisedAds(consented);
            SetSocialAdsLimitDataUsageFlag(limitDataUse);
            break;
        case ConsentAdsInteraction::SetDoNotSell:
            Ombrel::Advertising::Advertising::SetDoNotSell(limitDataUse);
            SetSocialAdsLimitDataUsageFlag(limitDataUse);
            break;
        case ConsentAdsInteraction::None: break;
    }
    State = ConsentRequestState::ConsentGatheringCompleted;
}

Task<> ConsentManager::PromptForConsent(std::shared_ptr<Consent> consent) {
    Log::Info(ConsentLog, "PromptForConsent consent {0} useATTConsentFlow False", consent->ToString());
    // A prompt set in m_prompt takes the place of the popup. Either way the consent must not be
    // null, since the log line above already reads it.
    const ConsentAction action = co_await (m_prompt ? m_prompt(consent) : PromptWithPopup(consent));
    WriteConsentStatus(action);
}
