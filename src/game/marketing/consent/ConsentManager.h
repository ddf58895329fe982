#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "lib/analytics/AnalyticEvent.h"
#include "lib/backend/services/consent/ConsentService.h"

/// Gathers the player's privacy consent at boot: asks the back end what it needs, asks the player when an opt-in is
/// missing, sends the answer back and passes the outcome on to the ad services. An answer the back end has not
/// confirmed is kept and sent again at the next boot. It takes part in every event's common values, though it adds none
/// of its own.
class ConsentManager : public Ombrel::Analytics::ICommonSegmentationProvider {
public:
    enum class ConsentRequestState {
        WaitingForSolvaneConsentData,
        WaitingForUserConsentAction,
        ConsentGatheringCompleted
    };

    /// Engine preferences, each holding the name of a consent action.
    static constexpr std::string_view PP_PENDING_CONSENT_KEY = "CM_PENDING_CONSENT";
    static constexpr std::string_view PP_CONFIRMED_CONSENT_KEY = "CM_CONFIRMED_CONSENT";
    static constexpr std::string_view ANX_SUBCATEGORY = "iOS14 Opt-in";

    /// Asks the player and waits for the answer; replaceable so that the flow can be exercised without a screen.
    using Prompt = std::function<Task<Ombrel::Solvane::Services::ConsentAction>(
        std::shared_ptr<Ombrel::Solvane::Services::Consent>)>;

    static ConsentManager* Instance();
    ~ConsentManager() override;

    /// The support site's page where the player manages their consent, with the app, the consent platform, the
    /// advertising id and, once known, the player's back-end id. Empty while the page has no setting.
    static std::string ManageConsentLink();
    /// Empty while the page has no setting.
    static std::string PrivacyPolicyLink();
    static std::string GetPlatformForConsent();
    /// The device's advertising id where ad tracking is allowed, else "null".
    static std::string AdvertisingIDProcessed();

    /// The boot's part: load what is pending, ask the back end, and prompt or pass on.
    Task<> DoConsentRoutine();

    void AttachCommonSegmentationParams(Ombrel::Analytics::AnalyticEvent&) override {}

    ConsentRequestState State = ConsentRequestState::WaitingForSolvaneConsentData;
    /// Seconds to wait for a connection, then for the back-end user.
    double m_timeToWaitForOnlineConnection = 2, m_timeToWaitForSolvaneConnection = 15;
    Prompt m_prompt;

private:
    void LoadPendingConsent();
    bool HasPendingConsent() const;
    static bool HasConfirmedConsent();
    Task<> UpdateConsentStatus();
    Task<bool> WaitForSolvaneLogin();
    Task<> WriteConsentStatus(Ombrel::Solvane::Services::ConsentAction action);
    Task<> PropagateConsentStatusToOtherSystems();
    Task<> PromptForConsent(std::shared_ptr<Ombrel::Solvane::Services::Consent> consent);

    std::optional<Ombrel::Solvane::Services::ConsentAction> m_pendingConsentAction;
    Ombrel::Solvane::Services::ConsentService* m_consentService = nullptr;
};
