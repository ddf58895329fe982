/*
 * Builds the game's analytics events and hands them to the analytics library. Many of the public
 * senders only fix names and values and pass them to a shared builder for calls to action,
 * currencies, level ends or level-ups. A play's id is stored in the player profile when the play
 * starts, so later events can carry it, and the id it replaces is remembered for the run. Start
 * hooks the tracking up to the boot, to finished videos and to the skip popup. The end of a boot
 * also begins a task that waits for late data before it sends the user's details.
 */
#include "game/marketing/analytics/ANXTracking.h"

#include <array>

#include "device/DeviceProfile.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "game/app/BootEvents.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/RemoteConfigManager.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/content/SkillTables.h"
#include "game/balancing/economy/CostTables.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/marketing/advertising/AdvertisingManager.h"
#include "game/marketing/advertising/SkipConfirmationIVIPopup.h"
#include "game/marketing/analytics/AnalyticsManager.h"
#include "game/model/IMapProgress.h"
#include "game/model/ServerTime.h"
#include "game/model/VOSKUser.h"
#include "game/model/Wallet.h"
#include "game/model/cats/CatData.h"
#include "game/model/cats/CatSkillData.h"
#include "game/model/items/InventoryItemData.h"
#include "game/model/items/InventoryManager.h"
#include "lib/analytics/Analytics.h"
#include "lib/analytics/AttributionAnalyticsProvider.h"
#include "lib/attribution/AttributionManager.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"

using Ombrel::Analytics::Analytics;

namespace {

/// The names of the wallet's currencies, by their number.
constexpr std::array<std::string_view, 10> CurrencyKeys = {"None",  "Soft",           "Premium",   "Treats",
                                                           "Items", "UserExperience", "CatSpaces", "PhotoEnergy",
                                                           "CatXP", "BreedingTicket"};

// The direction is told by the event's name alone, as amount is passed on unchanged. A catID of -1
// and an empty photoInfo mean "none" and leave their attributes out.
void SendCurrency(bool gained, std::string_view currencyType, int amount, int balance, std::string_view exchangedFor,
                  int catID, std::string_view photoInfo, bool addPlayID = false) {
    auto event = Analytics::Event(gained ? "Currency Gained" : "Currency Spent");
    event.AddString("currencyType", currencyType)
        .AddFloat("amount", static_cast<float>(amount))
        .AddString("exchangedFor", exchangedFor)
        .AddFloat("balance", static_cast<float>(balance));
    if (catID != -1) event.AddInt("catID", catID);
    // Takes the id of the play current at the moment of sending, so the call has to come before
    // that play's end is reported.
    if (addPlayID) event.AddString("playID", ANXTracking::ActivityID());
    if (!photoInfo.empty()) event.AddString("PhotoInfo", photoInfo);
    event.Send();
}

/// "mode", "levelID" and, for a chapter event's node, "eventID": the same at a node's start and end.
void AddNodePlace(Ombrel::Analytics::AnalyticEvent& event, const Balancing::SagaMapNodeData& node) {
    event.AddString("level", node.Id);
    // A negative ArcID marks a node of an event map. Its levelID is its number within the arc,
    // while a saga node sends its OrderID: ArcID -1 with ArcNodeID 4 gives "EventMap" and 4.
    if (node.ArcID < 0) {
        event.AddString("mode", "EventMap").AddInt("levelID", node.ArcNodeID);
        const auto map = AsInterface<IMapProgress>(GameContext::Instance()->SagaMapManager);
        const auto chapter = map ? map->CurrentChapterID() : std::nullopt;
        // Left out when there is no map or no current chapter; the event is sent all the same.
        if (chapter) event.AddString("eventID", *chapter);
    } else {
        event.AddString("mode", "SagaMap").AddInt("levelID", node.OrderID);
    }
}

std::string JoinedTags(const std::vector<std::string>& parts) {
    return Strings::Join(parts, "~");
}

/// The tags, furniture and cats of a node's photo.
void AddNodePhoto(Ombrel::Analytics::AnalyticEvent& event, const ANXTracking::NodePhoto& photo) {
    std::vector<std::string> nodeTags, matched;
    // Gathers the node's four tag lists into one and picks out those that scored. Visible tags 3
    // and 7 with hidden tag 9, of which 7 and 9 scored, give nodeTags "3~7~9" and matchedTags
    // "7~9". Without a node both attributes are sent empty.
    if (const Balancing::PhotoNodeData* node = photo.PhotoNode) {
        for (const auto* tags :
             {&node->VisibleTags, &node->HiddenTags, &node->RequiredThemeTags, &node->OptionalThemeTags}) {
            for (const int tag : *tags) {
                nodeTags.push_back(std::to_string(tag));
                if (std::ranges::count(photo.ScoredTags, tag) > 0) matched.push_back(std::to_string(tag));
            }
        }
    }
    event.AddString("nodeTags", JoinedTags(nodeTags)).AddString("matchedTags", JoinedTags(matched));

    std::vector<std::string> furniture, levels;
    for (const int id : photo.FurnitureIDs) {
        furniture.push_back(std::to_string(id));
        const auto owned = InventoryManager::Current().GetInventoryItem(id);
        // Furniture that is not in the inventory gets level 0 rather than being left out, so the
        // two lists match place by place.
        levels.push_back(std::to_string(owned ? owned->Level() : 0));
    }
    event.AddString("furniture", JoinedTags(furniture)).AddString("furnitureLevel", JoinedTags(levels));

    // Matches cat and skill together, so the same skill used by another cat in the photo does not
    // count.
    const auto used = [](const ANXTracking::SkillUses& uses, int cat, const std::string& skill) {
        return std::ranges::count(uses, std::pair(cat, skill)) > 0;
    };
    int n = 0;
    for (const auto& cat : photo.Cats) {
        if (!cat) continue;
        // Numbers the cats that are present, not their slots: a cat, an empty slot and a second
        // cat give catID and catID_02. Only the first cat's id goes without a number; its level
        // and age carry 01.
        ++n;
        event.AddInt(n == 1 ? std::string("catID") : Format("catID_{0:00}", n), cat->ID())
            .AddInt(Format("catLevel_{0:00}", n), cat->Level())
            .AddString(Format("cat_{0:00}_Age", n), cat->IsKitten() ? "Kitten" : "Cat");
        // The two kinds are counted apart, so for each cat both start at 01.
        int passive = 0, active = 0;
        for (const CatSkillData& skill : cat->Skills()) {
            // A skill with a negative level or without balancing data is passed over and uses up
            // no number.
            if (skill.SkillLevel() < 0 || !skill.SkillData()) continue;
            const std::string id = skill.SkillID();
            const std::string value = Format("{0}~{1:00}", id, skill.SkillLevel());
            switch (skill.SkillData()->SkillType) {
                case SkillTypes::PASSIVE:
                    ++passive;
                    // Passive boosts are looked up by skill id alone, so two cats that share a
                    // boosted skill both report a usage of 1.
                    event.AddString(Format("cat_{0:00}_passiveSkillID_{1:00}_Level", n, passive), value)
                        .AddInt(Format("cat_{0:00}_passiveSkill_{1:00}_Usage", n, passive),
                                std::ranges::count(photo.PassiveBoosts, id) > 0 ? 1 : 0);
                    break;
                case SkillTypes::ACTIVE:
                    ++active;
                    // Usage is 1 for a correct use, 2 for an incorrect one and 0 for none. Correct
                    // uses are checked first, so a skill found in both lists reports 1.
                    event.AddString(Format("cat_{0:00}_activeSkillID_{1:00}_Level", n, active), value)
                        .AddInt(Format("cat_{0:00}_activeSkill_{1:00}_Usage", n, active),
                                used(photo.SkillsUsedCorrectly, cat->ID(), id)     ? 1
                                : used(photo.SkillsUsedIncorrectly, cat->ID(), id) ? 2
                                                                                   : 0);
                    break;
                default: Log::Error(LogID::ANX, "Unhandled skill type: {0}", EnumName(skill.SkillData()->SkillType));
            }
        }
    }
}

}  // namespace

// The type and category are sent under their enumerators' names, so renaming an enumerator changes
// the reported data. An empty impression or screen name is left out of the event.
void ANXTracking::SendCTAEvent(CTAType type, CTACategory category, std::string_view subCategory,
                               std::string_view impressionName, std::string_view screenName) {
    auto event = Analytics::Event("CTA Event");
    event.AddString("countType", EnumName(type))
        .AddString("CTACategory", EnumName(category))
        .AddString("CTASubCategory", subCategory);
    if (!impressionName.empty()) event.AddString("impressionName", impressionName);
    if (!screenName.empty()) event.AddString("screenName", screenName);
    event.Send();
}

// First of three stages reported under "photoMode": entering the mode is the impression, taking a
// photo the click and submitting it the conversion. The shared category and subcategory are what
// link them in the data.
void ANXTracking::SendPhotoModeEnteredEvent(std::string_view screenName) {
    SendCTAEvent(CTAType::Impression, CTACategory::Photo, "photoMode", {}, screenName);
}

void ANXTracking::SendPhotoTakenEvent(std::string_view impressionName, std::string_view screenName) {
    SendCTAEvent(CTAType::Click, CTACategory::Photo, "photoMode", impressionName, screenName);
}

void ANXTracking::SendPhotoSubmitInteractionEvent(std::string_view impressionName, std::string_view screenName) {
    SendCTAEvent(CTAType::Conversion, CTACategory::Photo, "photoMode", impressionName, screenName);
}

void ANXTracking::OnRateGameImpression(std::string_view impressionName, std::string_view screenName) {
    SendCTAEvent(CTAType::Impression, CTACategory::PopUp, "rateGame", impressionName, screenName);
}

void ANXTracking::OnRateGameClick(std::string_view impressionName, std::string_view screenName) {
    SendCTAEvent(CTAType::Click, CTACategory::PopUp, "rateGame", impressionName, screenName);
}

// Opening the game from a notification counts as a conversion straight away. The impression name
// is built from the notification's title and body.
void ANXTracking::OnDeeplink(bool isLocal, std::string_view title, std::string_view body) {
    SendCTAEvent(CTAType::Conversion, CTACategory::Notifications, isLocal ? "local" : "remote",
                 DeepLinkImpressionName(title, body));
}

void ANXTracking::OnNotificationRegisterImpression() {
    SendCTAEvent(CTAType::Impression, CTACategory::PopUp, "enableNotifs", "enableNotifs");
}

void ANXTracking::OnNotificationRegisterAllow() {
    SendCTAEvent(CTAType::Conversion, CTACategory::PopUp, "enableNotifs", "allow");
}

// Keeps what follows the last dot of each text and turns its underscores into hyphens, so the one
// underscore in the result separates title from body. For example, "push.daily_gift" and
// "push.come_back" give "daily-gift_come-back". A text without a dot is used whole.
std::string ANXTracking::DeepLinkImpressionName(std::string_view title, std::string_view body) {
    const auto part = [](std::string_view text) {
        if (const auto dot = text.rfind('.'); dot != std::string_view::npos) text.remove_prefix(dot + 1);
        std::string name(text);
        std::ranges::replace(name, '_', '-');
        return name;
    };
    return part(title) + "_" + part(body);
}

void ANXTracking::SendCurrencyEvent(bool gained, CurrencyType currency, int amount, std::string_view exchangedFor,
                                    int catID) {
    // The currency's number is its index in CurrencyKeys, so the table has to follow the order of
    // the enum. A currency beyond its end sends nothing.
    const int index = EnumValue(currency);
    if (index < 0 || index >= static_cast<int>(CurrencyKeys.size())) return;
    const VOSKUser* user = VOSKUser::Current();
    // Read from the wallet at the time of the call, so whether it includes this change depends on
    // whether the caller has already applied it. Without a user or wallet it is 0.
    const int balance = user && user->Wallet() ? user->Wallet()->Get(currency) : 0;
    SendCurrency(gained, CurrencyKeys[index], amount, balance, exchangedFor, catID, {});
}

// Unlike SendCurrencyEvent, this takes the balance from the caller and sends nothing for an amount
// of 0. A type override replaces the currency's own name in the event.
void ANXTracking::SendANXCurrencyEvent(bool gained, ANXCurrencyType currency, int amount, int balance,
                                       std::string_view exchangedFor, int catID, std::string_view currencyTypeOverride,
                                       std::string_view photoInfo, bool addPlayID) {
    if (amount == 0) return;
    const std::string name = currencyTypeOverride.empty() ? EnumName(currency) : std::string(currencyTypeOverride);
    SendCurrency(gained, name, amount, balance, exchangedFor, catID, photoInfo, addPlayID);
}

void ANXTracking::SendItemGainOrSpendEvent(bool gained, int itemID, int amount, std::string_view exchangedFor,
                                           int catID, std::string_view photoInfo, bool addPlayID) {
    if (amount == 0) return;
    const auto item = BalancingManager::Get<ItemBalancingData>().GetItemFromID(itemID);
    if (!item) {
        Log::Error(LogID::ANX, "Unknown Item Id: '{0}' from: {1}", itemID, exchangedFor);
        return;
    }
    // The balance is the quantity in the inventory right now, so callers should keep to one order
    // of changing the inventory and reporting it.
    SendCurrency(gained, "Item_" + item->ANXName, amount, InventoryManager::Current().GetItemQuantity(itemID),
                 exchangedFor, catID, photoInfo, addPlayID);
}

// Splits one cost into an event for each part that is not zero. A cost of 100 soft currency, no
// premium currency and two kinds of item sends three events, all with the same exchangedFor.
void ANXTracking::SendCostDataEvents(const Balancing::CostData& cost, std::string_view exchangedFor, int catID) {
    if (cost.CostSC > 0) SendCurrencyEvent(false, CurrencyType::Soft, cost.CostSC, exchangedFor, catID);
    if (cost.CostPC > 0) SendCurrencyEvent(false, CurrencyType::Premium, cost.CostPC, exchangedFor, catID);
    for (const auto& [item, amount] : cost.GetItemCostsList())
        SendItemGainOrSpendEvent(false, item, amount, exchangedFor, catID);
}

// An empty result means that the prop is unknown; both callers test for it and send nothing.
std::string ANXTracking::CraftExchangedFor(int propItemID) {
    const auto prop = BalancingManager::Get<ItemBalancingData>().GetItemFromID(propItemID);
    return prop ? Format("craft_{0}_{1}", prop->ANXName, prop->Rarity) : std::string();
}

// The blueprint and its cost are what is spent, but exchangedFor names the finished prop.
// OnPropBuildCollect builds the same text from the same prop, so the spending and the later gain
// can be matched.
void ANXTracking::OnPropBuildBegin(const Balancing::BlueprintData& blueprint, int amount) {
    const std::string exchangedFor = CraftExchangedFor(blueprint.PropID);
    if (exchangedFor.empty()) {
        Log::Error(LogID::ANX, "Unknown Item Id: '{0}' from: {1}", blueprint.PropID, "craft");
        return;
    }
    SendItemGainOrSpendEvent(false, blueprint.BlueprintID, amount, exchangedFor);
    // A blueprint whose cost is not in the tables still reports the blueprint itself as spent.
    if (const auto cost = BalancingManager::Get<CostsBalancingData>().GetCostData(blueprint.CostID))
        SendCostDataEvents(*cost, exchangedFor);
}

void ANXTracking::OnPropBuildCollect(int propItemID) {
    const std::string exchangedFor = CraftExchangedFor(propItemID);
    if (exchangedFor.empty()) {
        Log::Error(LogID::ANX, "Unknown Item Id: '{0}' from: {1}", propItemID, "craft");
        return;
    }
    SendItemGainOrSpendEvent(true, propItemID, 1, exchangedFor);
}

void ANXTracking::SendEquipEvent(bool equip, std::string_view equipmentType, std::string_view equipmentID,
                                 std::string_view slotType, std::string_view slotID) {
    Analytics::Event("Equip")
        .AddString("action", equip ? "equip" : "unequip")
        .AddString("equipmentType", equipmentType)
        .AddString("equipmentID", equipmentID)
        .AddString("slotType", slotType)
        .AddString("slotID", slotID)
        .Send();
}

void ANXTracking::SendPhotoMissionEndEvent(std::string_view subjectID, std::string_view catGenes,
                                           std::string_view catRarity, int likes, std::string_view tags,
                                           std::string_view furniture, std::string_view furnitureRarity,
                                           std::string_view trendID) {
    Analytics::Event("Photo Mission End")
        .AddString("subject_id", subjectID)
        .AddString("catGenes", catGenes)
        .AddString("catRarity", catRarity)
        .AddInt("likes", likes)
        .AddString("tags", tags)
        .AddString("furniture", furniture)
        .AddString("furnitureRarity", furnitureRarity)
        .AddString("TrendID", trendID)
        .Send();
}

namespace {

/// The play before the current one, for this run.
struct PreviousPlay {
    std::string id{ANXTracking::NoActivityID};
};
// Held in memory, while the current id is in the player profile, so a new run starts with no
// previous play even if a current one is stored.
Resettable<PreviousPlay> s_previousPlay;

}  // namespace

std::string ANXTracking::ActivityID() {
    return PlayerProfile::GetString(ActivityIDKey, NoActivityID);
}

void ANXTracking::SetActivityID(std::string_view id) {
    const std::string current = ActivityID();
    // Setting the same id again must change nothing; otherwise the current play would also become
    // the previous one.
    if (id == current) return;
    // Clearing the id counts as a change too. From no play, starting A makes the previous id "-1",
    // ending A makes it A, and starting B makes it "-1" again. The finished play can thus be read
    // only between its end and the next start.
    s_previousPlay->id = current;
    if (id == NoActivityID) {
        // No play is stored as a missing key, which ActivityID reads back as NoActivityID.
        PlayerProfile::DeleteKey(ActivityIDKey);
    } else {
        PlayerProfile::SetString(ActivityIDKey, id);
    }
}

std::string ANXTracking::PreviousActivityID() {
    return s_previousPlay->id;
}

// Puts the user's number in front of the server time in whole seconds: user 42 at second
// 1700000000 gives "421700000000".
std::string ANXTracking::NewActivityID() {
    const int user = PlayerProfile::GetInt(PlayerPrefKeys::USER_SOLVANE_ID, 0);
    const auto seconds = static_cast<int64_t>(Utils::GetServerTimeSinceEpoch().TotalSeconds());
    return std::to_string(user) + std::to_string(seconds);
}

std::string ANXTracking::StartActivity() {
    const std::string id = NewActivityID();
    SetActivityID(id);
    return id;
}

void ANXTracking::SendSagaMapStartedEvent(const Balancing::SagaMapNodeData& node) {
    auto event = Analytics::Event("Level Start");
    // Starting the activity replaces the stored id, so this has to run once per play and before
    // any event that should carry the new id.
    event.AddString("playID", StartActivity());
    AddNodePlace(event, node);
    event.Send();
}

void ANXTracking::SendPvPLevelStart(std::string_view eventID, std::string_view promptID) {
    auto event = Analytics::Event("Level Start");
    event.AddString("playID", StartActivity())
        .AddString("eventID", Format("{0}~{1}", eventID, promptID))
        .AddString("mode", "PvP");
    event.Send();
}

void ANXTracking::SendSagaMapEndedEvent(const Balancing::SagaMapNodeData& node, LevelEndResult result, int followers,
                                        int likes) {
    SendLevelEnd(node, result, followers, likes, nullptr);
}

void ANXTracking::SendSagaMapEndedEvent(const Balancing::SagaMapNodeData& node, LevelEndResult result, int followers,
                                        int likes, const NodePhoto& photo) {
    SendLevelEnd(node, result, followers, likes, &photo);
}

// Both forms of SendSagaMapEndedEvent end up here; a null photo means that the node ended without
// one, and the tags, furniture, cats and grades are left out.
void ANXTracking::SendLevelEnd(const Balancing::SagaMapNodeData& node, LevelEndResult result, int followers, int likes,
                               const NodePhoto* photo) {
    auto event = Analytics::Event("Level End");
    // "-1" for an end that no start began.
    event.AddString("playID", ActivityID());
    event.AddInt("result", EnumValue(result));
    AddNodePlace(event, node);
    // A negative count means "not known" and is left out, while 0 is sent as a real result.
    if (followers >= 0) event.AddInt("followers", followers);
    if (likes >= 0) event.AddInt("likes", likes);
    if (photo) {
        AddNodePhoto(event, *photo);
        const auto map = AsInterface<IMapProgress>(GameContext::Instance()->SagaMapManager);
        const auto best = map ? map->BestSubmittedGrade(node.Id) : std::nullopt;
        // maxGrade is 1 only if the best submitted grade on record is 0. A node without a recorded
        // grade does not compare equal to 0, so it sends 0.
        event.AddInt("grade", photo->Grade).AddInt("maxGrade", best == 0 ? 1 : 0);
    }
    // Sent with or without a photo, so these two attributes are present on every saga level end.
    event.AddInt("stickers_used", photo ? photo->StickersUsed : 0)
        .AddInt("custom_animations_used", photo ? photo->CustomAnimations : 0);
    event.Send();
    // Has to come last: the event above still needs the id, and clearing it moves the id to
    // PreviousActivityID, where SendDoubleRewardsCTA looks for it.
    SetActivityID(NoActivityID);
}

// A negative grade is a fail, and a missing or negative previous grade means never passed. Grade 2
// after none gives PassedFirstTime, and grade -1 after 2 gives FailPreviouslyPassed. The previous
// grade must be read before the new one is recorded, or a first pass would come out as Passed.
ANXTracking::LevelEndResult ANXTracking::NodeResult(int grade, std::optional<int> previousGrade) {
    const bool passedBefore = previousGrade && *previousGrade >= 0;
    if (grade < 0) return passedBefore ? LevelEndResult::FailPreviouslyPassed : LevelEndResult::FailNeverPassed;
    return passedBefore ? LevelEndResult::Passed : LevelEndResult::PassedFirstTime;
}

void ANXTracking::SendPvPLevelEnd(std::string_view eventID, std::string_view promptID, int photoID) {
    auto event = Analytics::Event("Level End");
    event.AddString("playID", ActivityID());
    event.AddString("eventID", Format("{0}~{1}", eventID, promptID))
        .AddInt("photoID", photoID)
        .AddString("mode", "PvP");
    event.Send();
}

void ANXTracking::OnPhotoEnergySpent(std::string_view exchangedFor, int catID, bool addPlayID) {
    // The amount comes from the balancing settings, not from the caller, so a free submission
    // sends no event.
    const int cost = BalancingSettings::Current().PhotoSettings.SubmitEnergyCost;
    if (cost == 0) return;
    VOSKUser* user = VOSKUser::Current();
    int balance = 0;
    if (user) {
        // Refreshed before it is read, so the balance takes in energy that has recharged since the
        // last refresh.
        user->Energy().RefreshEnergy();
        if (const auto energy = user->Energy().GetEnergyState(EnergyType::Photo)) balance = energy->Amount;
    }
    auto event = Analytics::Event("Currency Spent");
    event.AddString("currencyType", EnumName(ANXCurrencyType::PhotoEnergy))
        .AddFloat("amount", static_cast<float>(cost))
        .AddString("exchangedFor", exchangedFor)
        .AddFloat("balance", static_cast<float>(balance));
    if (catID != -1) event.AddInt("catID", catID);
    if (addPlayID) event.AddString("playID", ActivityID());
    event.Send();
}

namespace {

/// What the catalogue keeps for the run: the attribution provider once found, and its listening.
struct Catalogue : Tracked {
    bool started = false;
    // Has two kinds of empty: no value means that the search has not been made yet, and a null
    // pointer means that it found nothing. The second keeps AttributionProvider from searching
    // again on each call.
    std::optional<std::shared_ptr<Ombrel::Analytics::AttributionAnalyticsProvider>> attributionProvider;
    Task<> userInfo;
};
Resettable<Catalogue> s_catalogue;

/// The A/B versions, on every event that asks for the common values.
class RemoteConfigSegmentation final : public Ombrel::Analytics::ICommonSegmentationProvider {
public:
    void AttachCommonSegmentationParams(Ombrel::Analytics::AnalyticEvent& analyticEvent) override {
        const GameContext* context = GameContext::Instance();
        // Events can be sent without a game context or remote config; they then go out without the
        // versions.
        if (context && context->RemoteConfigManager)
            context->RemoteConfigManager->AttachCommonSegmentationParams(analyticEvent);
    }
};

std::shared_ptr<Ombrel::Analytics::AttributionAnalyticsProvider> AttributionProvider() {
    auto& found = s_catalogue->attributionProvider;
    // The search waits until the analytics exist, and calls before that return null without
    // settling the answer. Once made, it is final for this catalogue, so the provider has to be
    // among the analytics' providers by then.
    if (!found && Analytics::Exists()) {
        found.emplace();
        for (const auto& provider : Analytics::Instance()->Providers()) {
            if (auto attribution =
                    std::dynamic_pointer_cast<Ombrel::Analytics::AttributionAnalyticsProvider>(provider)) {
                *found = attribution;
                break;
            }
        }
    }
    return found ? *found : nullptr;
}

Task<> SendUserInfo() {
    // The A/B versions are waited for without limit, the install's attribution until 30 seconds after the boot.
    const double limit = Clock::RealSeconds() + ANXTracking::AttributionWaitSeconds;
    // A missing context or manager also ends the wait, as there would be no versions to wait for.
    co_await WaitUntil([] {
        const GameContext* context = GameContext::Instance();
        return !context || !context->RemoteConfigManager || context->RemoteConfigManager->Complete();
    });
    // The limit was set before the first wait, so time spent on the versions counts towards it. If
    // they took 40 seconds, this wait ends at once, with or without attribution data.
    co_await WaitUntil([limit] {
        using Ombrel::AttributionCore::AttributionManager;
        return Clock::RealSeconds() >= limit ||
               (AttributionManager::Exists() && AttributionManager::Instance()->HasConversionData());
    });
    auto event = Analytics::Event("User Info", false);
    if (Analytics::Exists()) {
        // The cohort is added only when the session knows its date; the rest of the event does not
        // depend on it.
        if (const auto cohort = Analytics::Instance()->Session().CohortDate())
            event.AddString("Cohort", cohort->ToString());
    }
    const auto& device = Device::DeviceProfile::Current();
    event.AddString("Device", device.model)
        .AddInt("SolvaneID", static_cast<int32_t>(PlayerProfile::GetInt(PlayerPrefKeys::USER_SOLVANE_ID, 0)))
        .AddString("AdvertizingID", Ombrel::Analytics::SystemSegmentationProvider::AdvertisingIDProcessed())
        .AddString("publisherID", Device::InstallationId());
    if (Ombrel::AttributionCore::AttributionManager::Exists())
        Ombrel::AttributionCore::AttributionManager::Instance()->AttachCommonSegmentationParams(event);
    // The class holds no state, so a temporary adds the same values as the instance registered in
    // Start.
    RemoteConfigSegmentation().AttachCommonSegmentationParams(event);
    event.Send();
}

}  // namespace

// Created on the first call, so a listener added by another source file's static initialiser finds
// the list ready, whatever order those files are initialised in.
std::vector<ANXTracking::GameEventListener>& ANXTracking::GameEventListeners() {
    // Filled as the program starts, so no test resets it.
    static std::vector<GameEventListener> listeners;
    return listeners;
}

// Has to be called before Start, which goes through the list once per catalogue; a listener added
// later is not called by that pass.
void ANXTracking::AddGameEventListener(GameEventListener listen) {
    GameEventListeners().push_back(listen);
}

ANXTracking::BreedingDataCache& ANXTracking::CachedBreedingData() {
    static Resettable<BreedingDataCache> cache;
    return *cache;
}

// May be called more than once. The segmentation providers are put in place on each call, but the
// subscriptions are made only the first time for a catalogue, or each event would be reported
// twice.
void ANXTracking::Start() {
    Catalogue& catalogue = *s_catalogue;
    VOSKCommonSegmentationProvider::Register();
    static RemoteConfigSegmentation remoteConfig;
    // Removed before it is registered, so a repeated Start does not leave it in the list twice. It
    // is static because the library is given its address, which must stay valid after Start
    // returns.
    Analytics::RemoveSegmentationProvider(&remoteConfig);
    Analytics::RegisterSegmentationProvider(&remoteConfig);
    if (catalogue.started) return;
    catalogue.started = true;
    BootEvents::OnBootFinished().Subscribe(
        &catalogue, [](bool initialBoot, int64_t milliseconds) { OnBootLoadFinish(initialBoot, milliseconds); });
    AdvertisingManager::OnIVICompleted().Subscribe(&catalogue, [] { SendAttributionEvent(AdRevenueEvent); });
    SkipConfirmationIVIPopup::OnVideoCTA().Subscribe(
        &catalogue, [](SkipConfirmationIVIPopup::CTAType type, const std::string& name) {
            // Converts between two separate enums by number, so the popup's CTAType and the one
            // here must keep the same values for impression, click and conversion. The timer's
            // name becomes the subcategory.
            SendCTAEvent(static_cast<CTAType>(type), CTACategory::IVI, name);
        });
    // Gives each listener the catalogue, so it can subscribe under the same owner as the
    // subscriptions above.
    for (const GameEventListener listen : GameEventListeners()) listen(catalogue);
    Log::Info(LogID::ANX, "OMBREL_INTERNAL not defined. Tallyx will not receive events.");
}

void ANXTracking::OnBootLoadFinish(bool initialBoot, int64_t millisecondsSinceStart) {
    Analytics::Event("Load", false)
        .AddString("LoadType", "Boot")
        .AddString("LoadDetail", initialBoot ? "Initial" : "Subsequent")
        .Add("LoadTime", millisecondsSinceStart)
        .Send();
    // Started at the end of every boot, not just the first, so a later boot replaces the task held
    // here with a new one.
    s_catalogue->userInfo = SendUserInfo();
}

namespace {

// Takes ids as optional values so that numbers and texts share one builder; an id without a value
// leaves its attribute out.
void SendLevelUp(std::string_view subject, std::optional<Ombrel::Analytics::AttributeValue> subjectID,
                 std::string_view subjectType, std::optional<Ombrel::Analytics::AttributeValue> subjectTypeID,
                 std::string_view type, int newLevel) {
    auto event = Analytics::Event("Level Up");
    event.AddString("subject", subject);
    if (subjectID) event.Add("subjectID", *subjectID);
    event.AddString("subjectType", subjectType);
    if (subjectTypeID) event.Add("subjectTypeID", *subjectTypeID);
    event.AddString("type", type).AddInt("level", newLevel).Send();
}

}  // namespace

void ANXTracking::SendLevelUpEvent(std::string_view subject, int subjectID, std::string_view subjectType,
                                   int subjectTypeID, std::string_view type, int newLevel) {
    using Value = Ombrel::Analytics::AttributeValue;
    // Here -1 means "no id": a subjectID of 12 with a subjectTypeID of -1 sends the first as a
    // number and leaves out the second.
    SendLevelUp(subject, subjectID == -1 ? std::nullopt : std::optional<Value>(subjectID), subjectType,
                subjectTypeID == -1 ? std::nullopt : std::optional<Value>(subjectTypeID), type, newLevel);
}

void ANXTracking::SendLevelUpEvent(std::string_view subject, std::string_view subjectID, std::string_view subjectType,
                                   std::string_view subjectTypeID, std::string_view type, int newLevel) {
    using Value = Ombrel::Analytics::AttributeValue;
    // An empty text plays the part that -1 plays for numeric ids.
    SendLevelUp(subject, subjectID.empty() ? std::nullopt : std::optional<Value>(std::string(subjectID)), subjectType,
                subjectTypeID.empty() ? std::nullopt : std::optional<Value>(std::string(subjectTypeID)), type,
                newLevel);
}

// The event handed over is named "_ForceSendEvent", with the real name in its "event_name"
// attribute. Without an attribution provider only the log line remains, and the event is not kept
// for later.
void ANXTracking::SendAttributionEvent(std::string_view eventName) {
    Log::Info(LogID::ANX, "Attribution event {0}", eventName);
    auto event = Analytics::Event("_ForceSendEvent", false);
    event.AddString("event_name", eventName);
    // Straight to the attribution service: the other providers never hear of it.
    if (const auto provider = AttributionProvider()) provider->Send(event);
}

void ANXTracking::SendDoubleRewardsCTA(CTAType type) {
    // The offer follows the end of a level, when SendLevelEnd has already cleared the current id,
    // so the finished play is now the previous one. Its id is sent as the impression name, which
    // ties the offer to that play.
    SendCTAEvent(type, CTACategory::IVI, "doublerewards", PreviousActivityID());
}

void ANXTracking::OnUpdateProfile(std::string_view profileName, std::string_view profileIcon, int archivedPhotos) {
    Analytics::Event("Profile Info")
        .AddString("profileName", profileName)
        .AddString("profileIcon", profileIcon)
        .AddInt("archivedPhotos", archivedPhotos)
        .Send();
}
