#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Enum.h"
#include "engine/base/Json.h"

namespace Ombrel::Solvane::Services {

enum class ConsentStatus { NoneProvided, Pending, Provided };
enum class ConsentAction { Rejected, OptIn, OptOut, None };
enum class UserConsentActionType { UserMustOptIn, UserCanOptOut };
/// How the answer is passed on to the ad services.
enum class ConsentAdsInteraction { None, SetConsent, SetDoNotSell };

VELMORA_ENUM(ConsentStatus, NoneProvided, Pending, Provided)
VELMORA_ENUM(ConsentAction, Rejected, OptIn, OptOut, None)
VELMORA_ENUM(UserConsentActionType, UserMustOptIn, UserCanOptOut)

namespace ConsentRegulatorySchemeID {
inline constexpr std::string_view GDPR = "GDPR";
inline constexpr std::string_view CCPA = "CCPA";
inline constexpr std::string_view iOS14 = "iOS14";
}  // namespace ConsentRegulatorySchemeID

namespace ConsentPlatform {
inline constexpr std::string_view IOS_OLD = "iosold";
}

/// Between the enumerations and the back end's words for them. Letter case matters.
namespace ConsentHelpers {
std::optional<ConsentStatus> TryParseConsentStatus(std::string_view statusName);
std::optional<ConsentAction> TryParseConsentAction(std::string_view actionName);
std::optional<ConsentAdsInteraction> TryParseConsentAdsInteraction(std::string_view interaction);
std::optional<UserConsentActionType> TryParseUserConsentRequirement(std::string_view consentRequirement);
std::string ToSolvaneString(ConsentAction action);
}  // namespace ConsentHelpers

/// The consent that the back end wants from this player, the texts to ask for it with, and the answer so far.
class Consent {
public:
    /// Null when there is nothing to ask, or (logged) when a field is missing. Throws for any other malformed reply.
    static std::shared_ptr<Consent> Create(const Json& data);

    /// Empty when there is none. The key's letter case does not matter.
    std::string GetKeyedMessage(std::string_view key) const;
    std::string DefaultMessage() const { return GetKeyedMessage("CONSENT_MESSAGE_DEFAULT"); }
    std::string IncentivisedMessage() const { return GetKeyedMessage("CONSENT_MESSAGE_INCENTIVISED"); }
    std::string ToString() const;

    ConsentStatus Status = ConsentStatus::NoneProvided;
    ConsentAction UserAction = ConsentAction::None;
    UserConsentActionType UserActionType = UserConsentActionType::UserMustOptIn;
    ConsentAdsInteraction AdsInteraction = ConsentAdsInteraction::None;
    std::string Name;
    int Priority = 0;
    std::string RegulatorySchemeID;
    bool IsIncentivised = false;

private:
    void ReadMessages(const Json& messages);
    void ReadDecision(const Json& data, const Json::Object& definition);

    /// By upper-case type.
    std::map<std::string, std::string> m_messages;
};

}  // namespace Ombrel::Solvane::Services
