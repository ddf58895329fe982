/*
 * Turns the back end's consent reply into a Consent object, and translates between its words and
 * the enumerations. Create reads the messages first and then the decision, and it decides which
 * failures become null and which reach the caller. The parsers return none for an unknown word,
 * which ReadDecision treats as an error for the status and as "keep the default" for the other
 * enumerations.
 */
#include "lib/backend/services/consent/Consent.h"

#include "engine/base/Strings.h"
#include "lib/backend/core/DataTree.h"
#include "lib/backend/core/LogID.h"

namespace Ombrel::Solvane::Services {

namespace ConsentHelpers {

namespace {

// `words` are in the order of the enumeration's members.
template <class E>
std::optional<E> Parse(std::string_view word, std::initializer_list<std::string_view> words) {
    // The position in the list becomes the enumeration value, so reordering either side breaks the
    // mapping. For the actions, "opt_in" is at index 1, which is ConsentAction::OptIn. The search
    // compares whole words, so "Opt_In" gives none.
    const auto match = std::ranges::find(words, word);
    return match == words.end() ? std::nullopt : std::optional(static_cast<E>(match - words.begin()));
}

}  // namespace

std::optional<ConsentStatus> TryParseConsentStatus(std::string_view statusName) {
    // The words differ from the member names: "needed" becomes NoneProvided and "completed"
    // becomes Provided.
    return Parse<ConsentStatus>(statusName, {"needed", "pending", "completed"});
}

std::optional<ConsentAction> TryParseConsentAction(std::string_view actionName) {
    // ConsentAction::None has no word here, so "none" is not recognised, although ToSolvaneString
    // can write it.
    return Parse<ConsentAction>(actionName, {"rejected", "opt_in", "opt_out"});
}

std::optional<ConsentAdsInteraction> TryParseConsentAdsInteraction(std::string_view interaction) {
    return Parse<ConsentAdsInteraction>(interaction, {"none", "set_consent", "set_do_not_sell"});
}

std::optional<UserConsentActionType> TryParseUserConsentRequirement(std::string_view consentRequirement) {
    return Parse<UserConsentActionType>(consentRequirement, {"opt_in", "opt_out"});
}

std::string ToSolvaneString(ConsentAction action) {
    switch (action) {
        case ConsentAction::Rejected: return "rejected";
        case ConsentAction::OptIn: return "opt_in";
        case ConsentAction::OptOut: return "opt_out";
        case ConsentAction::None: return "none";
    }
    // Reached only by a value outside the enumeration, since each member returns above.
    throw std::invalid_argument(
        Format("[SOLVANE CONSENT SERVICE] Action to string {0} not supported. Update service code.", action));
}

}  // namespace ConsentHelpers

std::shared_ptr<Consent> Consent::Create(const Json& data) {
    if (data.At("consent").IsNull()) return nullptr;
    auto consent = std::make_shared<Consent>();
    // This stands outside the try, so the exception for a malformed message entry goes to the
    // caller.
    consent->ReadMessages(data["messages"]);
    try {
        consent->ReadDecision(data, data["consent"].AsObject());
        return consent;
    } catch (const std::out_of_range& missingField) {
        // Only a missing field or a failed conversion ends in null. The runtime_error for an
        // unknown status matches neither handler and passes through.
        Log::Error(LogID::SOLVANE, missingField.what());
    } catch (const Convert::InvalidCast& error) {
        Convert::LogFailure(error);
    }
    return nullptr;
}

std::string Consent::GetKeyedMessage(std::string_view key) const {
    // ReadMessages stores the keys in upper case, so the lookup must convert in the same way.
    const auto message = m_messages.find(Strings::ToUpper(key));
    return message == m_messages.end() ? "" : message->second;
}

std::string Consent::ToString() const {
    return Format(
        "Consent entity: [Name]: {0}, [Priority]: {1}, [Scheme ID]: {2}, [User Action Type]: {3}, [Status]: {4}, "
        "[User Action]: {5}, [Is Incentivised]: {6}, [Default String]: {7}",
        Name, Priority, RegulatorySchemeID, EnumName(UserActionType), EnumName(Status), EnumName(UserAction),
        IsIncentivised, DefaultMessage());
}

void Consent::ReadMessages(const Json& messages) {
    for (const Json& entry : messages.AsArray()) {
        if (!entry.IsObject()) {
            throw std::runtime_error(
                "[SOLVANE CONSENT SERVICE] Response from server has malformed messages payload - message entries "
                "aren't "
                "dictionaries.");
        }
        // An entry without both texts is skipped. Of two entries whose types differ only in letter
        // case, the later one wins.
        if (entry["message_type"].IsString() && entry["message"].IsString()) {
            m_messages[Strings::ToUpper(entry["message_type"].AsString())] = entry["message"].AsString();
        }
    }
}

void Consent::ReadDecision(const Json& data, const Json::Object& definition) {
    using namespace ConsentHelpers;
    Name = Convert::ToText(definition.At("name"));
    Priority = Convert::ToInt(definition.At("priority"));

    // The status and the action belong to the player and are in the outer object; the other values
    // come from the consent's definition.
    const std::optional<ConsentStatus> status = TryParseConsentStatus(data.At("status").StringOr());
    if (!status) {
        throw std::runtime_error(
            "[SOLVANE CONSENT SERVICE] Response from the server has an unrecognised status - client/server API "
            "mismatch");
    }
    Status = *status;
    // An absent or unknown action leaves the default, None, in place.
    UserAction = TryParseConsentAction(data["action"].StringOr()).value_or(UserAction);

    // Both levels are read with At because they are required, while the fields inside the scheme
    // may be absent and then fall back to defaults.
    const Json& scheme = definition.At("consent_scheme").At("opt");
    IsIncentivised = scheme["incenvitised"].BoolOr(false);
    RegulatorySchemeID = scheme["scheme_id"].StringOr();
    AdsInteraction = TryParseConsentAdsInteraction(scheme["ads_interaction"].StringOr()).value_or(AdsInteraction);
    UserActionType = TryParseUserConsentRequirement(scheme["user_action_type"].StringOr()).value_or(UserActionType);
}

}  // namespace Ombrel::Solvane::Services
