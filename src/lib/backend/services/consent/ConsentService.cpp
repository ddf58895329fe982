/*
 * Fetches the player's consent, keeps the latest one, and posts the answer to it.
 */
#include "lib/backend/services/consent/ConsentService.h"

#include "lib/backend/core/LogID.h"

namespace Ombrel::Solvane::Services {

Task<std::shared_ptr<Consent>> ConsentService::CheckConsentStatus() {
    const Response response = co_await Post("check", {{"platform", ConsentPlatformIdentifier}});
    if (!response->IsSuccessfulJson()) co_return nullptr;
    // If Create throws, the assignment does not happen and the previous consent stays.
    m_currentConsent = Consent::Create(response->ResponseData());
    co_return m_currentConsent;
}

Task<bool> ConsentService::UpdateConsent(ConsentAction action) {
    // Stops None before anything is changed or sent; ToSolvaneString would accept it and produce
    // "none".
    if (action == ConsentAction::None) {
        Log::Error(
            LogID::SOLVANE,
            "Consent updates must have a valid consent action. You can't say the user hasn't provided an action.");
        co_return false;
    }
    if (m_currentConsent) m_currentConsent->UserAction = action;
    co_return co_await PostForSuccess(
        "update", {{"platform", ConsentPlatformIdentifier}, {"action", ConsentHelpers::ToSolvaneString(action)}});
}

}  // namespace Ombrel::Solvane::Services
