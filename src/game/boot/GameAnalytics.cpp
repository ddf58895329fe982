// The features' events that the analytics report, and how. The analytics stand below the features, so the features'
// events are subscribed here, for the catalogue, as it starts.
#include <map>

#include "engine/async/Task.h"
#include "engine/base/Format.h"
#include "engine/base/Statics.h"
#include "game/app/GameContext.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/economy/CostTables.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/economy/ReceivedReward.h"
#include "game/breeding/BreedingManager.h"
#include "game/breeding/BreedingSuccessScreen.h"
#include "game/breeding/RateGameScreen.h"
#include "game/breeding/cats/levelup/CatLevelUpPopup.h"
#include "game/breeding/cats/profile/CatProfilePopup.h"
#include "game/events/inbox/InboxManager.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/CatServices.h"
#include "game/hud/energy/RefillEnergyPopup.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"
#include "game/model/cats/GuestCatData.h"
#include "game/model/items/InventoryItemData.h"
#include "game/model/items/InventoryManager.h"
#include "game/photo/scoring/PhotoSubmitScreen.h"
#include "game/progression/PopulationPopup.h"
#include "game/progression/missions/MissionManager.h"
#include "game/rewards/CatXPUpsellPopup.h"
#include "game/sanctuary/furniture/FurnitureLevelUpPopup.h"
#include "game/sanctuary/furniture/ItemDetailsPopup.h"
#include "lib/analytics/Analytics.h"
#include "lib/storage/PlayerProfile.h"

using CTAType = ANXTracking::CTAType;
using CTACategory = ANXTracking::CTACategory;

namespace {

/// How often each modifier was used, by its id.
std::map<int, int> Counted(const std::vector<int>& modifiers) {
    // One entry per distinct id, in ascending order: the modifiers 7, 9, 7 become {7: 2, 9: 1}.
    // Callers so send one event with a count of 2 for id 7 instead of two events.
    std::map<int, int> counts;
    for (const int id : modifiers) ++counts[id];
    return counts;
}

// A cat that leaves is reported as a spend of one cat, with the number still owned at that moment
// as the balance, or 0 without a user.
void OnCatRehomed(const CatPtr& cat, const std::shared_ptr<ReceivedReward>& reward) {
    if (!cat) return;
    const VOSKUser* user = VOSKUser::Current();
    ANXTracking::SendANXCurrencyEvent(false, ANXCurrencyType::Cat, 1, user ? user->GetOwnedCatCount() : 0, "rehoming",
                                      cat->ID());
    // The loss of the cat has gone out by now, so a rehoming without a reward still reports it and
    // only leaves out the gains.
    if (!reward) return;
    // Negative amounts are raised to 0. Unlike the level-up handlers, this one passes a zero gain
    // on as well.
    ANXTracking::SendCurrencyEvent(true, CurrencyType::Soft, std::max(0, reward->SoftCurrency), "rehoming", cat->ID());
    ANXTracking::SendCurrencyEvent(true, CurrencyType::CatXP, std::max(0, reward->CatXPCurrency), "rehoming",
                                   cat->ID());
}

// The level is read from the cat when the event arrives, so the event has to be raised after the
// level has changed for the new one to be reported. Each currency is reported only if some of it
// was spent.
void OnCatLevelUp(const CatPtr& cat, int softSpent, int catXPSpent) {
    if (!cat) return;
    ANXTracking::SendLevelUpEvent("cat", cat->ID(), "level", -1, "levelup", cat->Level());
    if (softSpent > 0) ANXTracking::SendCurrencyEvent(false, CurrencyType::Soft, softSpent, "cat_level_up", cat->ID());
    if (catXPSpent > 0)
        ANXTracking::SendCurrencyEvent(false, CurrencyType::CatXP, catXPSpent, "cat_level_up", cat->ID());
}

void OnFurnitureLevelUp(const InventoryItemPtr& prop, int softSpent, int partsSpent) {
    // The conditional yields a temporary, whose life the const reference extends to the end of the
    // function. A missing prop and a prop without item data both end up as null here.
    const ItemPtr& item = prop ? prop->ItemData() : nullptr;
    if (!item) return;
    ANXTracking::SendLevelUpEvent("furniture", item->ID, "level", -1, "levelup", prop->Level());
    if (softSpent > 0) ANXTracking::SendCurrencyEvent(false, CurrencyType::Soft, softSpent, "furniture_level_up");
    // The parts come last because this return ends the handler; a spend reported below it would be
    // lost for upgrades that took no parts.
    if (partsSpent <= 0) return;
    const auto blueprint = item->GetBlueprintData();
    // The balance is the number of blueprints held as the event arrives, looked up by the
    // blueprint's id and not the item's own. An item without blueprint data reports 0.
    const int parts = blueprint ? InventoryManager::Current().GetItemQuantity(blueprint->BlueprintID) : 0;
    ANXTracking::SendANXCurrencyEvent(false, ANXCurrencyType::Items, partsSpent, parts, "furniture_level_up", -1,
                                      Format("Item_{0}", item->ANXName));
}

// One unit of breeding currency is reported for each start, whatever the modifiers. The modifiers
// follow as item spends that carry the new cat's id, so that they can be tied to the litter.
void OnBreedStarted(int /*motherID*/, int /*fatherID*/, int newCatID, const std::vector<int>& modifiers) {
    ANXTracking::SendCurrencyEvent(false, CurrencyType::BreedingCurrency, 1, "breeding");
    const VOSKUser* user = VOSKUser::Current();
    // Cats owned and the limit, joined: 12 cats with room for 20 give "12_20". Without a user the
    // text is empty, but the click is still sent.
    const std::string counts =
        user ? Format("{0}_{1}", user->GetOwnedCatCount(), user->PopulationLimit()) : std::string();
    ANXTracking::SendCTAEvent(CTAType::Click, CTACategory::Breeding, "breedConfirm", counts, "BreedingSelect");
    for (const auto& [id, count] : Counted(modifiers))
        ANXTracking::SendItemGainOrSpendEvent(false, id, count, "breeding", newCatID);
}

// A reroll spends modifiers but reports no breeding currency. Its own label keeps these spends
// apart from those that OnBreedStarted reports for the same cat.
void OnBreedReroll(int newCatID, const std::vector<int>& modifiers) {
    for (const auto& [id, count] : Counted(modifiers))
        ANXTracking::SendItemGainOrSpendEvent(false, id, count, "breeding_modify_mid", newCatID);
}

void OnUpgradePopulationLimit(const std::string& context, const std::optional<int>& contextNumber) {
    const VOSKUser* user = VOSKUser::Current();
    if (!user) return;
    // This one value names the exchange, selects the cost row and is sent as the new level. A
    // limit of 30 gives "upgrade_cat_space_to_30".
    const int limit = user->PopulationLimit();
    const std::string exchangedFor = Format("upgrade_cat_space_to_{0}", limit);
    // Without a cost row the two currency events are left out, while the level-up and the click
    // below still go out. A row may hold both costs, and then both are sent.
    if (const auto cost =
            BalancingManager::Get<PopulationUpgradeCostsBalancingData>().GetCurrentUpgradeCostData(limit)) {
        if (cost->CostSC > 0) ANXTracking::SendCurrencyEvent(false, CurrencyType::Soft, cost->CostSC, exchangedFor);
        if (cost->CostPC > 0) ANXTracking::SendCurrencyEvent(false, CurrencyType::Premium, cost->CostPC, exchangedFor);
    }
    ANXTracking::SendLevelUpEvent("sanctuary", -1, "catpopulation", -1, "upgrade", limit);
    // The contexts are matched by their exact text, and anything but these two counts as the top
    // bar. A new caller with its own context therefore needs a case here, or its clicks are added
    // to the top bar's.
    const CTACategory category = context == "CatProfile"         ? CTACategory::CatProfile
                                 : context == "BreedCollectFull" ? CTACategory::Breeding
                                                                 : CTACategory::TopBar;
    ANXTracking::SendCTAEvent(CTAType::Click, category, "increasePopulation",
                              contextNumber ? std::to_string(*contextNumber) : std::string());
}

// The click is sent even without a cat, with an empty text in place of the id.
void OnProfileCTAButtonPressed(const CatPtr& cat, const std::string& subCategory) {
    ANXTracking::SendCTAEvent(CTAType::Click, CTACategory::CatProfile, subCategory,
                              cat ? std::to_string(cat->ID()) : "");
}

void OnProfilePopupImpression(const CatPtr& cat) {
    ANXTracking::SendCTAEvent(CTAType::Impression, CTACategory::CatProfile, "view",
                              cat ? std::to_string(cat->ID()) : "");
}

void OnNavButtonClicked(FrameSection section) {
    // The names are indexed by the number behind FrameSection, so their order has to follow the
    // enum's: 0 is "home" and 3 is "photomode".
    static constexpr std::array<std::string_view, 4> Names = {"home", "nursery", "propeditor", "photomode"};
    const auto index = static_cast<size_t>(section);
    // A section numbered 4 or higher sends nothing. A negative one is caught by the same test,
    // since the cast to size_t makes it huge.
    if (index < Names.size()) ANXTracking::SendCTAEvent(CTAType::Click, CTACategory::SideBar, Names[index]);
}

// A gift that holds both currencies gives two events, and one that holds neither gives none.
void OnInboxGiftCollected(int soft, int premium) {
    if (soft > 0) ANXTracking::SendCurrencyEvent(true, CurrencyType::Soft, soft, "game_inbox");
    if (premium > 0) ANXTracking::SendCurrencyEvent(true, CurrencyType::Premium, premium, "game_inbox");
}

void OnItemSold(int softReceived, const ItemPtr& item, int amount) {
    if (!item) return;
    // The same text labels the coins gained and the items given up, which lets the two halves of a
    // sale be matched.
    const std::string exchangedFor = Format("sell_item_{0}", item->ANXName);
    ANXTracking::SendCurrencyEvent(true, CurrencyType::Soft, softReceived, exchangedFor);
    ANXTracking::SendItemGainOrSpendEvent(false, item->ID, amount, exchangedFor);
}

void OnEnergyBought(EnergyType type, int amount, int premiumCost) {
    // Other kinds of energy are left out here altogether, including the premium currency paid for
    // them.
    if (type != EnergyType::Photo) return;
    VOSKUser* user = VOSKUser::Current();
    // The balance stays 0 when there is no user or no state for photo energy; the purchase is
    // reported all the same.
    int balance = 0;
    if (user) {
        if (const auto energy = user->Energy().GetEnergyState(EnergyType::Photo)) balance = energy->Amount;
    }
    ANXTracking::SendANXCurrencyEvent(true, ANXCurrencyType::PhotoEnergy, amount, balance, "photo_energy");
    ANXTracking::SendCurrencyEvent(false, CurrencyType::Premium, premiumCost, "photo_energy");
}

// The two halves of one purchase, premium out and cat XP in, share a label so that they can be
// joined.
void OnCatXPUpsellBought(int premiumCost, int catXP) {
    ANXTracking::SendCurrencyEvent(false, CurrencyType::Premium, premiumCost, ANXTracking::CAT_XP_UPSELL);
    ANXTracking::SendCurrencyEvent(true, CurrencyType::CatXP, catXP, ANXTracking::CAT_XP_UPSELL);
}

/// Each level of each mission or objective goes once: the profile keeps a bit a level under the key.
bool FirstTime(const std::string& key, int level) {
    // With levels 0 and 2 sent, the profile holds 5. Level 2 tests bit 4 and is refused; level 1
    // tests bit 2, passes and leaves 7. The level must lie between 0 and 31, as a shift outside
    // the width of an int is undefined.
    const int sent = static_cast<int>(PlayerProfile::GetInt(key, 0));
    const int bit = 1 << level;
    if (sent & bit) return false;
    // The mark is made before the caller sends, so asking is enough to use the level up. Call this
    // last, once nothing else can stop the event.
    PlayerProfile::SetInt(key, sent | bit);
    return true;
}

std::string MissionKey(const Mission& mission) {
    // A BalancingID of 12 and an ID of 345 give "12:345". The objectives' keys add a colon and
    // their own id to this, as in "12:345:7".
    return Format("{0}:{1}", mission.BalancingID, mission.ID);
}

void SendMissionEvent(const std::shared_ptr<Mission>& mission, MissionManager::MissionANXLevel level) {
    if (!mission) return;
    const std::string key = MissionKey(*mission);
    // The enum's number is both the bit kept in the profile and the progress reported. Renumbering
    // the enum would make marks already stored stand for other levels.
    const int number = static_cast<int>(level);
    if (!FirstTime(key, number)) return;
    ANXTracking::SendLevelUpEvent("mission", key, "mission", "", "progress", number);
    if (level != MissionManager::MissionANXLevel::UserRefreshed && level != MissionManager::MissionANXLevel::Expired)
        return;
    // A refreshed or expired mission may come again, and then its levels are sent again.
    if (const auto& missions = GameContext::Instance()->MissionManager) {
        // An objective's key can't be found from the mission's, so each one is rebuilt from the
        // manager's list. Its format must stay the same as in SendObjectiveEvent, or the old marks
        // survive. An objective no longer in the list keeps its mark.
        for (const auto& objective : missions->Objectives()) {
            if (objective && objective->MissionID == mission->ID)
                PlayerProfile::DeleteKey(Format("{0}:{1}", key, objective->BalancingObjectiveID));
        }
    }
    // This also drops the bit that FirstTime has just set for the refresh or expiry itself, so the
    // next one under the same key is reported too.
    PlayerProfile::DeleteKey(key);
}

void SendObjectiveEvent(const std::shared_ptr<Objective>& objective, MissionManager::ObjectiveANXLevel level) {
    const auto& missions = GameContext::Instance()->MissionManager;
    // An objective knows only its mission's id, while the key also needs the BalancingID, hence
    // the lookup. If the mission isn't found, the return comes before FirstTime, so the level
    // stays unmarked and can still be sent later.
    const auto mission = objective && missions ? missions->GetMissionWithID(objective->MissionID) : nullptr;
    if (!mission) return;
    const std::string missionKey = MissionKey(*mission);
    const int number = static_cast<int>(level);
    if (!FirstTime(Format("{0}:{1}", missionKey, objective->BalancingObjectiveID), number)) return;
    ANXTracking::SendLevelUpEvent("mission", missionKey, "objective", objective->BalancingObjectiveID, "progress",
                                  number);
}

/// The parent's id and kind: the player's own cat, or a visitor without a visitor record, as itself and 0; a visitor
/// as the analytics id of the cat behind its guest row and 3 for the special guest, 2 for one paid for with gems, else
/// 1. A parent that has left is taken from the breeding's cache; nothing for one that is not known.
void AddParent(Ombrel::Analytics::AnalyticEvent& event, std::string_view role, int parentID,
               const std::shared_ptr<const CatData>& cachedCat,
               const std::shared_ptr<const GuestCatData>& cachedGuest) {
    // Ids below 1 mean that there is no such parent, and the event then gets neither field.
    if (parentID < 1) return;
    const VOSKUser* user = VOSKUser::Current();
    CatPtr parent = user ? user->GetCat(parentID) : nullptr;
    std::shared_ptr<const GuestCatData> guest;
    // The cache may belong to another breeding, so it counts only if its cat has the very id that
    // is asked for.
    const bool cached = cachedCat && cachedCat->ID() == parentID;
    if (parent) {
        // The user's own record comes first, even if the cache matches too.
        guest = parent->GuestData();
    } else if (cached) {
        parent = cachedCat;
    } else {
        return;
    }
    // Fills the gap for a parent whose guest row is not to hand: one taken from the cache, or one
    // still listed that has lost its row. The row must carry the parent's id as well.
    if (!guest && cached && cachedGuest && cachedGuest->ID() == parentID) guest = cachedGuest;
    int id = parentID, kind = 0;
    if (parent->IsVisitorCat() && guest) {
        // Without custom data the parent keeps its own id, but is still given a visitor's kind
        // below.
        if (const auto custom = guest->CatCustomData()) id = custom->AnxId;
        // Special is tested first, so a special guest that was paid for with gems is 3 and not 2.
        kind = guest->IsSpecial() ? 3 : guest->UsePC() ? 2 : 1;
    }
    // The role becomes part of the names: "Mother" gives "catMotherID" and "catMotherType".
    event.AddInt(Format("cat{0}ID", role), id).AddInt(Format("cat{0}Type", role), kind);
}

std::string GeneName(const CatData& cat, GeneType type) {
    const GenePtr gene = cat.Genes().GetGene(type);
    // A missing gene gives an empty text. Eyes and body are sent even then, while the caller
    // leaves an empty pattern out.
    return gene ? gene->Name : std::string();
}

/// "Cat Info" and the gain of the cat, as the server's analytics data of the cat asks; sent once the server has
/// forgotten the data, so that it is never reported twice.
Task<> ReportCatAnalytics(CatPtr cat, Json data) {
    // The cat and the data are parameters by value, so they live in the coroutine's frame and
    // outlast the caller's locals across this wait.
    const bool cleared =
        co_await VOSK::Online::GetService<VOSK::Online::VOSKCatService>()->ClearAnalyticsData(cat->ID());
    // Nothing is sent on a refusal. As the task is then complete, a later update that still
    // carries the data makes a new attempt.
    if (!cleared) co_return;
    // The two sections are independent: either may be absent, and the other is still reported.
    if (const Json& info = data["cat_info"]; info.IsObject()) {
        auto event = Ombrel::Analytics::Analytics::Event("Cat Info");
        event.AddInt("catID", cat->ID())
            .AddString("catName", cat->Name())
            .AddString("catGender", cat->CatSex() == CatSex::Male ? "male" : "female")
            .AddString("catEyes", GeneName(*cat, GeneType::Eyes))
            .AddString("catBody", GeneName(*cat, GeneType::Body));
        const ANXTracking::BreedingDataCache& parents = ANXTracking::CachedBreedingData();
        AddParent(event, "Mother", cat->MotherID(), parents.MotherData, parents.MotherGuestData);
        AddParent(event, "Father", cat->FatherID(), parents.FatherData, parents.FatherGuestData);
        if (const std::string pattern = GeneName(*cat, GeneType::Pattern); !pattern.empty())
            event.AddString("catPattern", pattern);
        event.AddInt("catColourPrimaryID", cat->Genes().GetGeneID(GeneType::PrimaryColour))
            .AddInt("catColourSecondaryID", cat->Genes().GetGeneID(GeneType::SecondaryColour));
        // The server's own fields are added under the names it gave them. Values that are neither
        // text nor integers are skipped.
        for (const auto& [key, value] : info.Members()) {
            if (value.IsString()) {
                event.AddString(key, value.AsString());
            } else if (value.IsInteger()) {
                event.AddInt(key, value.AsInt());
            }
        }
        event.Send();
    }
    if (const Json& gained = data["currency_gained"]; gained.IsObject()) {
        const VOSKUser* user = VOSKUser::Current();
        ANXTracking::SendANXCurrencyEvent(true, ANXCurrencyType::Cat, 1, user ? user->GetOwnedCatCount() : 0,
                                          gained["exchangedFor"].StringOr(), cat->ID());
    }
}

/// The cats whose analytics data is being reported.
Resettable<std::map<int, Task<>>> s_catReports;

void OnCatUpdated(const CatPtr& cat) {
    // Only cats that the user owns and that carry data are reported; visitors stop here, before
    // any parsing.
    if (!cat || cat->ANXData().empty() || cat->CatType() != CatData::Type::UserOwned) return;
    const Json data = Json::Parse(cat->ANXData());
    // Text that doesn't parse to an object, or an empty object such as "{}", starts no request.
    if (!data.IsObject() || data.Members().Empty()) return;
    auto& reports = *s_catReports;
    // The cat may be updated again while the server is still clearing its data. Without this check
    // the second update would start a second report of the same data.
    if (const auto running = reports.find(cat->ID()); running != reports.end() && !running->second.IsComplete()) return;
    reports[cat->ID()] = ReportCatAnalytics(cat, data);
}

/// The features' events, subscribed for the catalogue as it starts.
void ListenToGameEvents(const Tracked& owner) {
    // These events are static, so they can be subscribed to whether or not a screen exists. The
    // owner is passed to each subscription.
    BreedingSuccessScreen::OnScreenShown().Subscribe(&owner, [] { ANXTracking::OnNotificationRegisterImpression(); });
    BreedingSuccessScreen::OnNotifsAllowed().Subscribe(&owner, [] { ANXTracking::OnNotificationRegisterAllow(); });
    VOSKUser::OnCatUpdated().Subscribe(&owner, OnCatUpdated);
    CatProfilePopup::OnRehomeFinished().Subscribe(&owner, OnCatRehomed);
    CatProfilePopup::OnCTAButtonPressed().Subscribe(&owner, OnProfileCTAButtonPressed);
    CatProfilePopup::OnPopupImpression().Subscribe(&owner, OnProfilePopupImpression);
    CatLevelUpPopup::OnLevelUpSuccess().Subscribe(&owner, OnCatLevelUp);
    FurnitureLevelUpPopup::OnLevelUpSuccess().Subscribe(&owner, OnFurnitureLevelUp);
    PopulationPopup::OnPopulationUpgraded().Subscribe(&owner, OnUpgradePopulationLimit);
    FrameScreen::OnNavButtonClicked().Subscribe(&owner, OnNavButtonClicked);
    FrameScreen::OnPhotoButtonPressed().Subscribe(
        &owner, [](const std::string& screen) { ANXTracking::SendPhotoModeEnteredEvent(screen); });
    PhotoSubmitScreen::OnPhotoButtonPressed().Subscribe(
        &owner, [](const std::string& impression, const std::string& screen) {
            ANXTracking::SendPhotoSubmitInteractionEvent(impression, screen);
        });
    RateGameScreen::OnImpression().Subscribe(&owner, [](const std::string& impression, const std::string& screen) {
        ANXTracking::OnRateGameImpression(impression, screen);
    });
    RateGameScreen::OnClick().Subscribe(&owner, [](const std::string& impression, const std::string& screen) {
        ANXTracking::OnRateGameClick(impression, screen);
    });
    ItemDetailsPopup::OnItemSold().Subscribe(&owner, OnItemSold);
    RefillEnergyPopup::OnEnergyBought().Subscribe(&owner, OnEnergyBought);
    CatXPUpsellPopup::OnUpsellBought().Subscribe(&owner, OnCatXPUpsellBought);
    // From here on the events belong to manager objects, so the context must exist by now. A
    // manager that is still null is passed over and not tried again, which means its events go
    // unreported.
    const GameContext* context = GameContext::Instance();
    if (context->BreedingManager) {
        context->BreedingManager->OnBreedStarted.Subscribe(&owner, OnBreedStarted);
        context->BreedingManager->OnRerollLitter.Subscribe(&owner, OnBreedReroll);
    }
    if (context->InboxManager) context->InboxManager->OnGiftCollected.Subscribe(&owner, OnInboxGiftCollected);
    if (context->MissionManager) {
        context->MissionManager->OnMissionLevelUpdate.Subscribe(&owner, SendMissionEvent);
        context->MissionManager->OnObjectiveLevelUpdate.Subscribe(&owner, SendObjectiveEvent);
    }
}

// The comma expression makes the call during static initialisation and then yields true. The
// constant exists only for that effect and nothing reads it, hence the attribute.
[[maybe_unused]] const bool s_listening = (ANXTracking::AddGameEventListener(ListenToGameEvents), true);

}  // namespace
