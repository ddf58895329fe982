/*
 * Holds the player's current FOMO set, refreshes it when it runs out and carries out purchases
 * from it. The server's "fomo" message is turned into slots, whose rewards and costs are looked up
 * in the balancing tables, and OnFOMORefreshed then tells listeners to read the new state.
 * Refreshing only sends a request; the state itself changes in OnFOMOReceived. A purchase goes
 * from the slot's BuySlot to the manager, through a video or a check of the player's funds, then
 * to the Buy routine, which waits for the server before it reports to analytics and shows the
 * reward.
 */
#include "game/rewards/slots/FOMOManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "game/app/BootEvents.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/economy/CostTables.h"
#include "game/balancing/economy/GachaTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/StoreServices.h"
#include "game/hud/badges/BadgingManager.h"
#include "game/hud/helpers/CostUtils.h"
#include "game/hud/helpers/Utils.h"
#include "game/marketing/advertising/AdvertisingManager.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/ServerTime.h"
#include "game/model/TimeModel.h"
#include "game/model/VOSKUser.h"
#include "game/model/items/Obtainability.h"
#include "game/rewards/RewardManager.h"
#include "lib/backend/core/Helpers.h"
#include "lib/ui/flow/FlowManager.h"

namespace Helpers = Ombrel::Solvane::Helpers;

VELMORA_TYPE(FOMOManager)

void FOMOSlot::Load(const Json& data) {
    m_fomoID = Helpers::ValueOr(data, "fomo_id", "");
    m_slotIndex = Helpers::ValueOr(data, "slot_index", -1);
    // A missing number becomes -1, which differs from the 0 of a sold-out slot.
    m_purchasesLeft = Helpers::ValueOr(data, "purchases_left", -1);
    m_costType = static_cast<FOMOCostType>(Helpers::ValueOr(data, "cost_type", 0));
    m_slotType = static_cast<FOMOSlotType>(Helpers::ValueOr(data, "slot_type", 0));
    // The reward is dropped first, so each early return below leaves a slot without one, and
    // callers must test ReceivedReward before using it.
    m_receivedReward.reset();
    const Json& reward = data["reward"];
    if (!reward.IsObject()) return;
    m_bucketContentID = Helpers::ValueOr(reward, "id", "");
    m_bucketContentNum = Helpers::ValueOr(reward, "num", -1);
    m_bucketContentQuantity = Helpers::ValueOr(reward, "qty", -1);
    // The message names only a row and a quantity; what the row gives, an item or a cat, comes
    // from the local tables.
    const auto row = BalancingManager::Get<GachaBucketContentsBalancingData>().GetItemFromIDAndNum(m_bucketContentID,
                                                                                                   m_bucketContentNum);
    if (!row) {
        Log::Exception(LogID::FOMO,
                       "GachaBucketContentsData is missing something! GachaBucketContentsData: {0}, Bucket Content "
                       "Num: {1}",
                       m_bucketContentID, m_bucketContentNum);
        return;
    }
    m_receivedReward.emplace().CustomCatID = row->CatCustomID;
    // Row ids below 1 mean that there is no item. The quantity is the one the server sent, not the
    // range in the row.
    if (row->ItemID >= 1) m_receivedReward->Items = {{row->ItemID, m_bucketContentQuantity}};
}

// Items are priced through the item table and cats through the cat table, and either way the row
// names one cost for soft currency and one for premium. Null means that no price is known: no
// reward, no table row, or a reward with neither item nor cat.
std::shared_ptr<const Balancing::CostData> FOMOSlot::GetCost() const {
    if (!m_receivedReward) return nullptr;
    // Every other cost type, video included, takes the premium cost id.
    const bool soft = m_costType == FOMOCostType::Soft;
    const auto& costs = BalancingManager::Get<CostsBalancingData>();
    if (!m_receivedReward->Items.empty()) {
        std::string costID;
        bool found = false;
        for (const ItemQuantity& item : m_receivedReward->Items) {
            const auto data = BalancingManager::Get<ItemBalancingData>().GetItemFromID(item.ItemID);
            if (!data) {
                Log::Warning(LogID::FOMO, "No item found in ItemBalancingData with id: {0}", item.ItemID);
                continue;
            }
            // With several items the last one found would set the cost; Load puts in one at most.
            costID = soft ? data->CostIdSC : data->CostIdPC;
            found = true;
        }
        return found ? costs.GetCostData(costID) : nullptr;
    }
    if (m_receivedReward->CustomCatID.empty()) return nullptr;
    const auto cat = BalancingManager::Get<CatFOMOBalancingData>().FindFirst(&Balancing::CatFOMOData::CustomCatID,
                                                                             m_receivedReward->CustomCatID);
    if (!cat) {
        Log::Warning(LogID::FOMO, "No cat found in CatFOMOBalancingData with id: {0}", m_receivedReward->CustomCatID);
        return nullptr;
    }
    return costs.GetCostData(soft ? cat->CostIdSC : cat->CostIdPC);
}

// The cost row is per piece for items: at 50 each, a slot with 3 pieces costs 150. A cat costs the
// unit price, and a slot without a cost row gives 0, so 0 alone does not mean free.
int FOMOSlot::Price() const {
    const auto cost = GetCost();
    if (!cost) return 0;
    const int unit = m_costType == FOMOCostType::Premium ? cost->CostPC : cost->CostSC;
    return m_receivedReward && !m_receivedReward->Items.empty() ? unit * m_receivedReward->Items.front().Quantity
                                                                : unit;
}

bool FOMOSlot::BuySlot() {
    const auto manager = GameContext::Instance()->FOMOManager;
    // shared_from_this needs the slot to be owned by a shared pointer, as LoadSlots makes it. True
    // means only that the purchase or its video has started.
    return manager && manager->BuySlot(shared_from_this());
}

int FOMOSlot::GetMinimumLockedLevel() const {
    const auto row =
        BalancingManager::Get<FOMOSlotBalancingData>().FindFirst(&Balancing::FOMOSlotData::SlotId, m_fomoID);
    // Without a row the level is -1, which no player is below, so such a slot is not locked.
    return row ? row->MinLevel : -1;
}

bool FOMOSlot::IsLocked() const {
    const auto* user = VOSKUser::Current();
    // The level itself is enough: with a minimum of 5, a player at 4 is locked out and one at 5 is
    // not. Without a current user nothing counts as locked.
    return user && user->UserLevel() < GetMinimumLockedLevel();
}

void UserFOMO::Load(const Json::Object& data) {
    // The existing time object is handed in to be updated, so it can live on from message to
    // message.
    m_visualExpireTime =
        TimeModel::CreateOrUpdate(Helpers::ValueOr<int64_t>(data, "visual_expire_time_stamp", -1), m_visualExpireTime);
    m_forceExpireTime =
        TimeModel::CreateOrUpdate(Helpers::ValueOr<int64_t>(data, "expire_time_stamp", -1), m_forceExpireTime);
    // Slots are made anew for every message. Whoever still holds an old slot, such as a running
    // purchase, keeps the old offer unchanged.
    m_catSlots = LoadSlots(data, "cat_slots");
    m_furnitureSpots = LoadSlots(data, "furniture_slots");
}

UserFOMO::Slots UserFOMO::LoadSlots(const Json::Object& data, std::string_view key) {
    const Json* list = data.Find(key);
    // A missing list gives nullopt, while an empty array gives an empty list, so callers must test
    // for the list before they walk it.
    if (!list || !list->IsArray()) return std::nullopt;
    std::vector<std::shared_ptr<FOMOSlot>> loaded;
    for (const Json& entry : list->Elements()) {
        loaded.push_back(std::make_shared<FOMOSlot>());
        loaded.back()->Load(entry);
    }
    return loaded;
}

// Tells the item model whether the current furniture slots can give an item, either itself or as
// its blueprint. Cat slots are not searched.
bool FOMOManager::OffersItem(const Balancing::ItemData& item, int blueprintID) {
    try {
        if (!m_userFOMOState || !m_userFOMOState->FurnitureSpots()) return false;
        for (const auto& slot : *m_userFOMOState->FurnitureSpots()) {
            if (!slot->ReceivedReward() || slot->ReceivedReward()->Items.empty()) {
                Log::Exception(LogID::FOMO, "Reward Items empty for fomo slot. FomoID {0}, FomoBucketContentID {1}",
                               slot->FomoID(), slot->BucketContentID());
                // One unreadable slot is logged and passed over, so the others can still answer.
                continue;
            }
            // A slot that waits for a higher level is no source for the player yet.
            if (slot->IsLocked()) continue;
            const auto& items = slot->ReceivedReward()->Items;
            if (std::ranges::any_of(items, [&](const auto& reward) {
                    return reward.ItemID == item.ID || reward.ItemID == blueprintID;
                })) {
                return true;
            }
        }
    } catch (const std::exception& error) {
        Log::Exception(LogID::FOMO, "{}", error.what());
    }
    // An exception ends here as well: it is logged, and the item counts as not offered.
    return false;
}

void FOMOManager::Describe(Type<FOMOManager>& type) {
    type.Optional("retryRefreshDelay", &FOMOManager::m_retryRefreshDelay);
}

void FOMOManager::OnCreate() {
    GameContext::Instance()->FOMOManager = this;
}

VOSK::Online::VOSKFOMOService* FOMOManager::FOMOService() {
    // The game server's services may come after the manager: it takes its endpoint when it first needs it.
    if (!m_fomoService) m_fomoService = VOSK::Online::GetService<VOSK::Online::VOSKFOMOService>();
    return m_fomoService;
}

void FOMOManager::OnFirstFrame() {
    VOSK::Online::MessageDispatcher::Instance()->AddMessageHandler("fomo", this, &FOMOManager::OnFOMOReceived);
    BootEvents::OnBootFinished().Subscribe(this, &FOMOManager::OnBootFinished);
}

void FOMOManager::OnBootFinished(bool, int64_t) {
    // Unsubscribing first makes this a one-time start, so a later boot event does not ask again.
    BootEvents::OnBootFinished().Unsubscribe(this);
    RefreshFOMO();
}

void FOMOManager::OnFOMOReceived(const Json::Object& data) {
    // The state is created once and then reloaded, which is what lets its time objects be carried
    // over.
    if (!m_userFOMOState) m_userFOMOState.emplace();
    m_userFOMOState->Load(data);
    const auto badging = GameContext::Instance()->BadgingManager;
    if (badging && m_userFOMOState->VisualExpireTime()) {
        badging->SetMarketFOMOBadge(m_userFOMOState->VisualExpireTime()->FinishTimestamp());
    }
    // Raised last, because listeners such as the store's cat tab read the state at once and must
    // find the new slots.
    OnFOMORefreshed.Raise();
}

// A set without a visible expiry time counts as run out, just like no set at all.
bool FOMOManager::NeedsRefresh() const {
    return !m_userFOMOState || !m_userFOMOState->VisualExpireTime() ||
           m_userFOMOState->VisualExpireTime()->IsComplete();
}

void FOMOManager::RefreshFOMO() {
    // Two guards hold requests back: one while an answer is awaited, one until the retry delay has
    // passed. The second also covers failed requests, so callers may ask as often as they like.
    if (m_refreshInFlight) return;
    if (m_nextRefreshTime && !m_nextRefreshTime->IsComplete()) return;
    // The delay counts from the sending, in server seconds: with a delay of 30, a request at 1000
    // blocks the next until 1030.
    m_nextRefreshTime =
        TimeModel::CreateOrUpdate(Utils::GetServerTime().ToUnixSeconds() + m_retryRefreshDelay, m_nextRefreshTime);
    // Set before the routine is handed over, since the routine is what clears it.
    m_refreshInFlight = true;
    CoroutineManager::Instance()->RegisterScheduledEnumerator(Refresh());
}

Routine FOMOManager::Refresh() {
    co_await FOMOService()->Refresh();
    // Cleared whatever the answer was; its content is not looked at here.
    m_refreshInFlight = false;
}

void FOMOManager::CheckFOMOTimer() {
    // Unlike NeedsRefresh, this does nothing while there is no set or no expiry time; it handles
    // only a set that has run out.
    if (!m_userFOMOState || !m_userFOMOState->VisualExpireTime() ||
        !m_userFOMOState->VisualExpireTime()->IsComplete()) {
        return;
    }
    // A confirmation on top would lose its slot.
    const std::string top = FlowManager::Instance()->GetTopmostPopupName();
    // Both names are needed, as neither contains the other. The expired set stays until a later
    // check finds no confirmation on top.
    if (top.find("ConfirmPurchasePopup") != std::string::npos ||
        top.find("ConfirmCatPurchasePopup") != std::string::npos) {
        return;
    }
    RefreshFOMO();
}

namespace {

/// The names by which analytics knows a slot's offer: its kind, and the item's or the cat's analytics name.
std::pair<std::string, std::string> AnalyticsNames(const FOMOSlot& slot) {
    // Furniture goes by its item's analytics name, a cat by its numeric analytics id as text. A
    // missing reward or table row leaves the second name empty but keeps the kind, so the event is
    // still sent.
    switch (slot.SlotType()) {
        case FOMOSlotType::Furniture: {
            const auto item =
                slot.ReceivedReward() && !slot.ReceivedReward()->Items.empty()
                    ? BalancingManager::Get<ItemBalancingData>().GetItemFromID(slot.ReceivedReward()->Items[0].ItemID)
                    : nullptr;
            return {"fomo_furniture", item ? item->ANXName : ""};
        }
        case FOMOSlotType::Cat: {
            const auto cat =
                slot.ReceivedReward() && !slot.ReceivedReward()->CustomCatID.empty()
                    ? BalancingManager::Get<CatCustomBalancingData>().GetData(slot.ReceivedReward()->CustomCatID)
                    : nullptr;
            return {"fomo_cat", cat ? std::to_string(cat->AnxId) : ""};
        }
        case FOMOSlotType::SoftCurrency: return {"fomo_soft_currency", ""};
        default: return {"", ""};
    }
}

// Used twice for a video purchase: as a click before the video and as a conversion once it has
// been watched.
void SendVideoCTA(ANXTracking::CTAType type, const FOMOSlot& slot) {
    const auto [subCategory, impression] = AnalyticsNames(slot);
    ANXTracking::SendCTAEvent(type, ANXTracking::CTACategory::IVI, subCategory, impression, "fomo");
}

std::string_view CostName(FOMOCostType type) {
    switch (type) {
        case FOMOCostType::Soft: return "soft";
        case FOMOCostType::Premium: return "premium";
        case FOMOCostType::IVI: return "IVI";
        default: return "";
    }
}

/// What the player got and paid for a slot.
void SendPurchase(const FOMOSlot& slot, int catID) {
    // The cost name becomes the end of the source, as in "fomo_cat_premium", so the gain and the
    // spending of one purchase carry the same label.
    const std::string_view cost = CostName(slot.CostType());
    const auto custom =
        slot.ReceivedReward() && !slot.ReceivedReward()->CustomCatID.empty()
            ? BalancingManager::Get<CatCustomBalancingData>().GetData(slot.ReceivedReward()->CustomCatID)
            : nullptr;
    std::string exchangedFor;
    if (slot.SlotType() == FOMOSlotType::Cat) {
        exchangedFor = Format("fomo_cat_{0}", cost);
        // The cat total is read from the user at the time of the call, after the server has
        // answered the purchase.
        ANXTracking::SendANXCurrencyEvent(true, ANXCurrencyType::Cat, 1, VOSKUser::Current()->GetOwnedCatCount(),
                                          exchangedFor, catID);
    } else if (slot.SlotType() == FOMOSlotType::Furniture && slot.ReceivedReward() &&
               !slot.ReceivedReward()->Items.empty()) {
        exchangedFor = Format("fomo_furniture_{0}", cost);
        const ItemQuantity& item = slot.ReceivedReward()->Items.front();
        ANXTracking::SendItemGainOrSpendEvent(true, item.ItemID, item.Quantity, exchangedFor);
    }
    // A slot paid for with a video costs no currency, so only the gain above is reported.
    if (slot.CostType() == FOMOCostType::IVI) return;
    const auto row = slot.GetCost();
    const bool soft = slot.CostType() == FOMOCostType::Soft, premium = slot.CostType() == FOMOCostType::Premium;
    // Only furniture is counted by the piece: 3 pieces at 50 are reported as 150 spent, the same
    // sum as Price gives.
    const int quantity =
        slot.SlotType() == FOMOSlotType::Furniture && slot.ReceivedReward() && !slot.ReceivedReward()->Items.empty()
            ? slot.ReceivedReward()->Items.front().Quantity
            : 1;
    const int amount = !row ? 0 : soft ? row->CostSC * quantity : premium ? row->CostPC * quantity : 0;
    // Spending on anything but a cat carries -1 here, as does a cat that the custom table lacks.
    const int spentCat = slot.SlotType() == FOMOSlotType::Cat ? (custom ? custom->AnxId : -1) : -1;
    ANXTracking::SendCurrencyEvent(false, premium ? CurrencyType::Premium : CurrencyType::Soft, amount, exchangedFor,
                                   spentCat);
}

}  // namespace

// Starts the purchase of a slot, by video or by currency. False means that nothing was started;
// true does not yet mean that the player has the reward.
bool FOMOManager::BuySlot(std::shared_ptr<FOMOSlot> slot) {
    if (!slot) return false;
    if (slot->CostType() == FOMOCostType::IVI) {
        // The slot is kept here while the video runs, because the callback receives only whether
        // it was watched.
        m_slotInProgressSlot = slot;
        // The callback may run much later, so it holds a handle and tests it rather than relying
        // on this manager still being there.
        const Handle<FOMOManager> self(this);
        SendVideoCTA(ANXTracking::CTAType::Click, *slot);
        const bool started = AdvertisingManager::LaunchIVI("ivi_buy_fomo_slot", [self](bool watched) {
            if (!watched) {
                Utils::LaunchErrorPopup(VOSK::Online::Error::UnsuccessfulIVIPlay);
            } else if (self && self->m_slotInProgressSlot) {
                // Moving the slot out leaves the member empty, so a second call of the callback
                // cannot buy it again.
                const auto watchedSlot = std::move(self->m_slotInProgressSlot);
                self->StartBuyingSlot(watchedSlot);
                SendVideoCTA(ANXTracking::CTAType::Conversion, *watchedSlot);
            }
        });
        if (!started) Utils::LaunchErrorPopup(VOSK::Online::Error::UnsuccessfulIVIPlay);
        return started;
    }
    // Without a cost row Price would be 0 and the funds check would pass, so the slot is refused
    // before that.
    if (!slot->GetCost()) {
        Log::Error(LogID::FOMO, "Slot missing cost id! FOMOID: {0}, BucketID: {1}, CostType: {2}, Slot Index: {3}",
                   slot->FomoID(), slot->BucketContentID(), EnumName(slot->CostType()), slot->SlotIndex());
        return false;
    }
    const bool premium = slot->CostType() == FOMOCostType::Premium;
    // The price goes into one of the two amounts and the other stays 0. When funds are short, the
    // call itself opens a popup, and the purchase ends here.
    if (Utils::LaunchPopupIfCantAffordCosts({{"exchangedFor", "fomo_buy_slot"}}, premium ? 0 : slot->Price(),
                                            premium ? slot->Price() : 0)) {
        return false;
    }
    StartBuyingSlot(slot);
    return true;
}

void FOMOManager::StartBuyingSlot(std::shared_ptr<FOMOSlot> slot) {
    // The purchase runs on as a routine, so the caller gets control back before the server has
    // answered.
    StartRoutine(Buy(std::move(slot)));
}

// The slot is taken by value, so the routine keeps it alive across its waits even if a new message
// replaces the whole set meanwhile.
Routine FOMOManager::Buy(std::shared_ptr<FOMOSlot> slot) {
    std::optional<VOSK::Online::VOSKFOMOService::BuySlotResponse> response;
    {
        // Input is blocked only inside these braces, which stops a second tap while the server
        // decides. The scope must end before the reward flow, or the player could not act in it.
        const EnableInputScope blockInput(false, "FOMOManager: Buy Slot", true, 0.5f);
        response = co_await FOMOService()->BuySlot(slot->SlotIndex(), static_cast<int>(slot->SlotType()));
    }
    // No response, or one without a reward, ends the purchase quietly: nothing is reported to
    // analytics and no reward is shown.
    if (response && response->ReceivedReward) {
        // Reported before the wait, so the event does not depend on the player finishing the
        // reward flow.
        SendPurchase(*slot, response->CatID);
        co_await RewardManager::WaitForRewardFlow(*response->ReceivedReward, response->CatID);
    }
}
