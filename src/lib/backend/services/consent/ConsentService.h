#pragma once

#include "lib/backend/core/OnlineService.h"
#include "lib/backend/services/consent/Consent.h"

namespace Ombrel::Solvane::Services {

/// Asks which privacy consent the player must give, and records their answer.
class ConsentService : public OnlineService {
public:
    static constexpr std::string_view ConsentPlatformIdentifier = "android";

    std::string_view ServiceURLName() const override { return "consent"; }
    std::string_view ServiceVersionString() const override { return "v1"; }

    /// Null when there is nothing to ask or the request failed. Only the former clears `CurrentConsent`.
    Task<std::shared_ptr<Consent>> CheckConsentStatus();
    /// Marks `CurrentConsent` with the action at once, whatever the back end then answers.
    Task<bool> UpdateConsent(ConsentAction action);

    const std::shared_ptr<Consent>& CurrentConsent() const { return m_currentConsent; }

    /// From which version iOS has a tracking prompt of its own.
    std::string MinimumIOSVersionForATT = "14.5";

private:
    std::shared_ptr<Consent> m_currentConsent;
};

}  // namespace Ombrel::Solvane::Services
