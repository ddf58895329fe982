/*
 * Reports the player's steps through the funnels, adds common values to outgoing analytics events,
 * and turns analytics messages from the server into ANXTracking calls. A funnel step goes out at
 * most once per funnel, step number and funnel version, remembered in the PlayerProfile; each call
 * also closes one frame-rate stretch and opens the next. Steps can be staged first and sent later,
 * if they are still staged by then. Server messages come in through the handler that OnCreate
 * registers, are split into single events, and are then passed on by their type number to a
 * function that checks the fields.
 */
#include "game/marketing/analytics/AnalyticsManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/base/Statics.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/marketing/analytics/FPSTracker.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserManager.h"
#include "game/model/items/InventoryManager.h"
#include "lib/analytics/Analytics.h"
#include "lib/backend/core/Helpers.h"
#include "lib/storage/PlayerProfile.h"

VELMORA_TYPE(AnalyticsManager)

namespace {

// The bands of a stretch: seconds below these frame rates.
constexpr int LowBand = 10, MidBand = 20;

// Steps staged but not yet sent, in staging order. The same step may stand here more than once.
Resettable<std::vector<NufFunnelEvent>> s_pendingFunnelEvents;

}  // namespace

// Starting and ending a stretch must build the same id: step 3 gives "funnel.nuf.3", opened when
// step 2 is reported and closed when step 3 is.
std::string AnalyticsManager::FpsAverageId(int eventValue) {
    return fmt::format("funnel.nuf.{0}", eventValue);
}

// Step 3 with the band below 10 gives "funnel.nuf.3.band.10", so the two bands of one stretch are
// kept apart.
std::string AnalyticsManager::FpsBandId(int eventValue, int max) {
    return fmt::format("funnel.nuf.{0}.band.{1}", eventValue, max);
}

// The version is part of the key, so changing NUF_FUNNEL_VERSION makes each step count as unsent
// again for players who already passed it.
std::string AnalyticsManager::FunnelOnceKey(FunnelType funnel, int eventValue) {
    return fmt::format("funnel:{0}:{1}:{2}", NUF_FUNNEL_VERSION, EnumName(funnel), eventValue);
}

// A negative value is dropped before anything is measured or stored. The order matters after that:
// the frame-rate stretches are moved on first, then the once-only check is made, then the event is
// sent and marked.
void AnalyticsManager::SendFunnelEvent(const std::string& eventName, int eventValue, FunnelType funnel) {
    if (eventValue < 0) return;
    const std::string onceKey = FunnelOnceKey(funnel, eventValue);

    // The stretch that this step ends, and the one to the next step, even for a step sent before.
    float average = 0, belowLow = 0, belowMid = 0;
    if (FPSTracker* tracker = FPSTracker::Instance().Get()) {
        average = tracker->EndTrackFPS(FpsAverageId(eventValue));
        belowLow = tracker->EndBandMeasurement(FpsBandId(eventValue, LowBand));
        belowMid = tracker->EndBandMeasurement(FpsBandId(eventValue, MidBand));
        // Opened under the number after this one, so a stretch is closed under the same id only if
        // the next reported step is exactly one higher.
        tracker->StartTrackFPS(FpsAverageId(eventValue + 1));
        tracker->StartBandMeasurement(FpsBandId(eventValue + 1, LowBand), LowBand);
        tracker->StartBandMeasurement(FpsBandId(eventValue + 1, MidBand), MidBand);
    }
    // Stands below the tracker block on purpose of order: a repeated step sends nothing, yet its
    // stretch has been ended and the next one begun.
    if (PlayerProfile::GetInt(onceKey, 0) != 0) return;

    std::string details;
    // The average stays 0 when there is no tracker; then nothing is logged about frame rates and
    // the event carries no details.
    if (average != 0) {
        // One decimal each, joined by underscores: an average of 57.26 with 1.5 and 4 seconds in
        // the bands becomes "57.3_1.5_4.0".
        const std::string figures = Format("{0:F1}_{1:F1}_{2:F1}", average, belowLow, belowMid);
        // Other funnels get the figures in the log only; their details stay empty and are left off
        // the event.
        if (funnel == FunnelType::nuf) details = figures;
        Log::Info(LogID::ANX, "//-------------------------//");
        Log::Info(LogID::ANX, "//NUF Funnel FPS Info//");
        Log::Info(LogID::ANX, "//Completed Funnel Step {0}: {1}//", eventValue, eventName);
        Log::Info(LogID::ANX, "Average FPS during photo capture mode: {0:F1}", average);
        Log::Info(LogID::ANX, "Time in seconds spent below {1} FPS: {0:F1}", belowLow, LowBand);
        Log::Info(LogID::ANX, "Time in seconds spent below {1} FPS: {0:F1}", belowMid, MidBand);
        if (funnel == FunnelType::nuf) Log::Info(LogID::ANX, "{avg_fps}_{sub 10 fps)_{sub 20 fps}");
        Log::Info(LogID::ANX, "ANX formatted param string: {0}", details);
        Log::Info(LogID::ANX, "//-------------------------//");
    }
    using Ombrel::Analytics::Analytics;
    if (Analytics::Exists()) {
        auto event = Analytics::Event("funnel." + EnumName(funnel));
        event.Add("progression", eventValue).Add("version", NUF_FUNNEL_VERSION).Add("stepDetail", eventName);
        if (!details.empty()) event.Add("details", details);
        event.Send();
    }
    // Outside the block above, so a step reached while Analytics does not exist is marked too and
    // is not sent again later.
    PlayerProfile::SetInt(onceKey, 1);
    Log::Info(LogID::ANX, "Send Funnel Event {2}: ({0}) {1}", eventValue, eventName, EnumName(funnel));
}

void AnalyticsManager::SendFunnelEvent(const EventData& data) {
    SendFunnelEvent(data.Name, data.Value, data.Funnel);
}

// The enumerator's number becomes both the progression and part of the once-only key, and its name
// the step detail. Renumbering the enum therefore changes which steps count as sent.
void AnalyticsManager::SendFunnelEvent(NufFunnelEvent step) {
    SendFunnelEvent(EnumName(step), static_cast<int>(step), FunnelType::nuf);
}

void AnalyticsManager::StageFunnelEvent(NufFunnelEvent step) {
    s_pendingFunnelEvents->push_back(step);
}

// Sends the step only if it was staged, and removes just the first match, so a step staged twice
// can pass here twice. The second pass is then stopped by the once-only key.
void AnalyticsManager::ConditionallySendFunnelEvent(NufFunnelEvent step) {
    auto& pending = *s_pendingFunnelEvents;
    const auto found = std::ranges::find(pending, step);
    if (found == pending.end()) return;
    pending.erase(found);
    SendFunnelEvent(step);
}

// Drops the staged steps without sending them.
void AnalyticsManager::FlushFunnelEvents() {
    s_pendingFunnelEvents->clear();
}

// Refers to the live list, so later staging, sending or flushing shows through it.
const std::vector<NufFunnelEvent>& AnalyticsManager::PendingFunnelEvents() {
    return *s_pendingFunnelEvents;
}

void VOSKCommonSegmentationProvider::Register() {
    using Ombrel::Analytics::Analytics;
    // Static because the dispatcher is given its address, which has to stay valid after this call
    // returns.
    static VOSKCommonSegmentationProvider provider;
    // Removed before it is added, so that calling Register again does not leave the provider
    // registered twice.
    Analytics::RemoveSegmentationProvider(&provider);
    Analytics::RegisterSegmentationProvider(&provider);
}

void VOSKCommonSegmentationProvider::AttachCommonSegmentationParams(Ombrel::Analytics::AnalyticEvent& analyticEvent) {
    const GameContext* context = GameContext::Instance();
    // Context and user may both be absent; the level then falls back to 1, while the other values
    // are still added.
    const auto& user = context ? context->VOSKUser : nullptr;
    analyticEvent.Add("ov:LevelEnds", VOSKUserManager::GetStat<int>("activity_ends", 0))
        .Add("ov:TotalBreeds", VOSKUserManager::GetStat<int>("total_breeds", 0))
        .Add("ov:Likes", PlayerProfile::GetInt("User likes earned total", 0))
        .Add("ov:PlayerProgress", user ? user->UserLevel() : 1);
}

namespace {

using Ombrel::Solvane::Helpers::ValueOr;

/// The balance that a currency event of the server reports for its kind, or none for a kind without one.
std::optional<int> ServerBalance(ANXCurrencyType type) {
    const VOSKUser* user = VOSKUser::Current();
    // Without a user the answer is 0 for any type, not none, so the caller still sends its event.
    if (!user) return 0;
    const auto wallet = [user](CurrencyType currency) { return user->Wallet() ? user->Wallet()->Get(currency) : 0; };
    const auto energy = [user](EnergyType kind) {
        const auto state = user->Energy().GetEnergyState(kind);
        return state ? state->Amount : 0;
    };
    switch (type) {
        case ANXCurrencyType::Cat: return user->GetOwnedCatCount();
        case ANXCurrencyType::VisitorCat: return static_cast<int>(user->GetVisitingCats(true).size());
        case ANXCurrencyType::VisitorCat_sub: return 1;
        // The followers of the player's level with the XP towards the next, which is what the total is.
        case ANXCurrencyType::Followers: return user->TotalFollowers();
        // The same profile entry that feeds "ov:Likes", so the balance and the common value agree.
        case ANXCurrencyType::Likes: return PlayerProfile::GetInt("User likes earned total", 0);
        case ANXCurrencyType::PhotoEnergy: return energy(EnergyType::Photo);
        case ANXCurrencyType::BreedingCurrency: return wallet(CurrencyType::BreedingCurrency);
        case ANXCurrencyType::BreedingEnergy: return energy(EnergyType::Breeding);
        case ANXCurrencyType::PhotoEventTokens:
            return InventoryManager::Current().GetItemQuantity(ItemCurrency::EventEnergy);
        case ANXCurrencyType::Soft: return wallet(CurrencyType::Soft);
        case ANXCurrencyType::Premium: return wallet(CurrencyType::Premium);
        case ANXCurrencyType::CatXP: return wallet(CurrencyType::CatXP);
        // Reached by Experience, Unknown and numbers that match no enumerator. Items would end
        // here too, but OnCurrencyEvent handles them before asking for a balance.
        default: return std::nullopt;
    }
}

std::string_view ServerOverride(ANXCurrencyType type) {
    switch (type) {
        case ANXCurrencyType::PhotoEnergy: return "Energy~SagaMap";
        case ANXCurrencyType::PhotoEventTokens: return "Energy~PvP";
        default: return {};
    }
}

/// Logs the missing field and gives false.
bool Has(const Json& fields, std::string_view key, Json::Kind kind, std::string_view missing) {
    const Json& value = fields[key];
    // Integers are tested with IsInteger, the other kinds by comparing the kind itself.
    const bool present = kind == Json::Kind::Integer ? value.IsInteger() : value.GetKind() == kind;
    if (!present) Log::Error(LogID::ANX, missing);
    return present;
}

void OnCTAEvent(const Json& fields) {
    // The chain stops at the first field that fails, so one event logs at most one missing field.
    // The two names are optional and default to empty.
    if (!Has(fields, "ctaType", Json::Kind::Integer, "ctaType missing from CTA Event") ||
        !Has(fields, "category", Json::Kind::Integer, "category missing from CTA Event") ||
        !Has(fields, "subCategory", Json::Kind::String, "subCategory missing from CTA Event"))
        return;
    ANXTracking::SendCTAEvent(static_cast<ANXTracking::CTAType>(fields["ctaType"].AsInt()),
                              static_cast<ANXTracking::CTACategory>(fields["category"].AsInt()),
                              fields["subCategory"].AsString(), ValueOr(fields, "impressionName", ""),
                              ValueOr(fields, "screenName", ""));
}

void OnCurrencyEvent(const Json& fields) {
    if (!Has(fields, "gained", Json::Kind::Bool, "gained bool missing from Currency Event") ||
        !Has(fields, "currencyType", Json::Kind::Integer, "currencyType missing from Currency Event") ||
        !Has(fields, "amount", Json::Kind::Integer, "amount missing from Currency Event") ||
        !Has(fields, "exchangedFor", Json::Kind::String, "exchangedFor missing from Currency Event"))
        return;
    const bool gained = fields["gained"].AsBool();
    const auto type = static_cast<ANXCurrencyType>(fields["currencyType"].AsInt());
    const int amount = fields["amount"].AsInt();
    const std::string exchangedFor = fields["exchangedFor"].AsString();
    const int catID = ValueOr(fields, "catID", -1);
    const bool addPlayID = ValueOr(fields, "add_playID", false);
    const std::string photoInfo = ValueOr(fields, "photo_info", "");
    // Items take their own path because they need an item id and have no balance in ServerBalance.
    if (type == ANXCurrencyType::Items) {
        const int itemID = ValueOr(fields, "item_id", -1);
        // A missing id defaults to -1, so absent and negative ids are refused alike.
        if (itemID < 0) {
            Log::Error(LogID::ANX, "Missing item Id for event: '" + exchangedFor + "'");
            return;
        }
        ANXTracking::SendItemGainOrSpendEvent(gained, itemID, amount, exchangedFor, catID, photoInfo, addPlayID);
        return;
    }
    const auto balance = ServerBalance(type);
    // A type without a balance ends here with no event and no log line.
    if (!balance) return;
    ANXTracking::SendANXCurrencyEvent(gained, type, amount, *balance, exchangedFor, catID, ServerOverride(type),
                                      photoInfo, addPlayID);
}

// No field is required: texts default to empty and the level to 0. The two -1 values choose the
// overload with numeric ids and leave both ids out.
void OnLevelUpEvent(const Json& fields) {
    ANXTracking::SendLevelUpEvent(ValueOr(fields, "subject", ""), -1, ValueOr(fields, "subjectType", ""), -1,
                                  ValueOr(fields, "type", ""), ValueOr(fields, "level", 0));
}

void OnAttributionEvent(const Json& fields) {
    if (!Has(fields, "event_name", Json::Kind::String, "event_name missing from Attribution Event")) return;
    ANXTracking::SendAttributionEvent(fields["event_name"].AsString());
}

void OnServerEvent(const Json& event) {
    if (!event.IsObject() || event.Members().Empty()) {
        Log::Error(LogID::ANX, "Unknown event type: '-1'");
        return;
    }
    // Only the first member is read: its key is the event type, its value the fields.
    const auto& [key, fields] = *event.Members().begin();
    // The type is the key's decimal number; anything else names no type.
    int number = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    // The whole key must be used up: "12" gives 12, while "12a", "+12", an empty key or a number
    // too large for an int is refused.
    if (error != std::errc() || end != key.data() + key.size()) {
        Log::Error(LogID::ANX, "Unknown event type: '" + key + "'");
        return;
    }
    if (!fields.IsObject()) {
        Log::Error(LogID::ANX, "Null data received from event: '" + key + "'");
        return;
    }
    using EventType = AnalyticsManager::EventType;
    const auto type = static_cast<EventType>(number);
    // Decides only which name is logged. A number outside the enum still goes into the switch and
    // ends in its default, as does a listed type without a case.
    const bool known = std::ranges::count(EnumValues<EventType>(), type) > 0;
    const std::string name = known ? EnumName(type) : key;
    Log::Info(LogID::ANX, "[AnalyticsManager][ServerANX] Received event - {0}", name);
    switch (type) {
        case EventType::CTA: OnCTAEvent(fields); break;
        case EventType::Currency: OnCurrencyEvent(fields); break;
        case EventType::LevelUp: OnLevelUpEvent(fields); break;
        case EventType::Attribution: OnAttributionEvent(fields); break;
        default: Log::Error(LogID::ANX, "Unhandled event type: '" + name + "'");
    }
}

}  // namespace

// Takes one event or an array of them. Array elements are handled in order, and one that is
// refused does not stop those after it; an empty array does nothing.
void AnalyticsManager::OnServerEvents(const Json& events) {
    if (events.IsArray()) {
        for (const Json& event : events.Elements()) OnServerEvent(event);
    } else {
        OnServerEvent(events);
    }
}

void AnalyticsManager::OnCreate() {
    // GameContext and the MessageDispatcher are used without a null check, so both must exist
    // before this runs.
    GameContext::Instance()->AnalyticsManager = this;
    VOSK::Online::MessageDispatcher::Instance()->AddMessageObjectHandler("analytics", this, &OnServerEvents);
}
