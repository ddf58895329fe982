/*
 * Keeps what the player has and has not been shown, partly in m_propBadgingData, which is stored
 * as one JSON string, and partly under separate profile keys for the visitor, store and trend
 * marks. OnFirstFrame loads the record and then subscribes to wallet and inventory updates, which
 * recompute the buildable blueprints. Changes to the record stay in memory until Save runs, on
 * pause, quit, destruction or ClearBadgeData. Trends have their own save, put off to the end of
 * the frame.
 */
#include "game/hud/badges/BadgingManager.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Strings.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/helpers/Utils.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserManager.h"
#include "game/model/items/ILimitedSlots.h"
#include "game/model/items/InventoryManager.h"
#include "lib/storage/DefaultSave.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"

VELMORA_TYPE(BadgingManager)

using namespace PlayerPrefKeys;

namespace {

bool Holds(const std::vector<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

void RefreshStoreBadge() {
    if (const auto& frame = GameContext::Instance()->Frame) frame->RefreshMarketBadge();
}

}  // namespace

void BadgingManager::OnFirstFrame() {
    GameContext& context = *GameContext::Instance();
    context.BadgingManager = this;
    // Loading comes before the subscriptions, so that an update compares blueprints with the
    // stored seen list and Load does not replace its result.
    Load();
    context.VOSKUserManager->OnWalletUpdated.Subscribe(this, &BadgingManager::EvaluateAffordableBadges);
    context.InventoryManager->OnInventoryUpdated.Subscribe(this, &BadgingManager::EvaluateAffordableBadges);
}

void BadgingManager::OnPause(bool paused) {
    if (paused) Save();
}

void BadgingManager::Load() {
    Log::Info(LogID::UI, "Starting Badging Manager Load");
    // Set before the early return below: a profile with no record yet must still be able to save
    // its first one.
    m_isLoaded = true;
    const std::string json = PlayerProfile::GetString(BADGES_BLUEPRINTS_KEY);
    Log::Info(LogID::UI, "Badging Manager Load json :{0}", json);
    if (json.empty()) return Log::Info(LogID::UI, "Badging Manager json string is null - returning");

    if (auto stored = ::PropBadgingData::FromJson(json)) {
        Log::Info(LogID::UI, "Badging Manager data wasn't null - prop badging data exists");
        m_propBadgingData = std::move(*stored);
    }
}

void BadgingManager::Save() const {
    if (!m_isLoaded) return;
    Log::Info(LogID::UI, "Staring Badging Manager Save");
    const std::string json = m_propBadgingData.ToJson();
    PlayerProfile::SetString(BADGES_BLUEPRINTS_KEY, json);
    if (Ombrel::Core::KVS::DefaultSave::Instance()->HasUnsavedModifications()) PlayerProfile::Save();
    Log::Info(LogID::UI, "Badging Manager Save json :{0}", json);
}

void BadgingManager::ClearBadgeData() {
    m_propBadgingData = {};
    Save();
}

void BadgingManager::NewItemRecieved(int id) {
    CheckBadgingForItem(BalancingManager::Get<ItemBalancingData>().GetItemFromID(id).get());
}

void BadgingManager::CheckBadgingForItem(const Balancing::ItemData* itemData) {
    // An unknown item arrives here as null and is ignored. An id may be listed twice if it is
    // reported again before its quantity is recorded; clearing it removes every copy.
    if (!itemData || InventoryManager::Current().GetItemQuantity(itemData->ID) > 0) return;
    m_propBadgingData.PropNew.push_back(itemData->ID);
    m_needsUpdating = true;
}

void BadgingManager::TryUpdateBlueprintBadges() {
    // The flag is lowered before the event is raised, so an item that a listener reports during it
    // is kept for the next call.
    if (std::exchange(m_needsUpdating, false)) OnBlueprintBadgingUpdated.Raise();
}

bool BadgingManager::HaveSeenItem(int itemID) const {
    return !Holds(m_propBadgingData.PropNew, itemID);
}

void BadgingManager::ClearItemFromBadgeList(int itemID) {
    std::erase(m_propBadgingData.PropNew, itemID);
    OnBlueprintBadgingUpdated.Raise();
}

void BadgingManager::ClearSlotNewBadge(int spotID) {
    std::erase(m_propBadgingData.SlotNew, spotID);
}

void BadgingManager::EvaluateAffordableBadges() {
    m_buildableBlueprints = InventoryManager::Current().GetBuildableBlueprints();
    // Must follow the line above, as the count is taken over m_buildableBlueprints. With 4, 7 and
    // 9 buildable and 4 and 7 seen, the count is 1 and the flag is true.
    m_propBadgingData.FrameCount = GetNewBuildableFurniture() > 0;
    if (const auto& frame = GameContext::Instance()->Frame) frame->RefreshCustomizeBadge();
}

void BadgingManager::SetFurnitureCountBadgesAsSeen() {
    std::vector<int>& seen = m_propBadgingData.FrameBadgePropIds;
    for (const int id : m_buildableBlueprints) {
        if (!Holds(seen, id)) seen.push_back(id);
    }
    // Recomputes with the longer seen list, which lowers FrameCount unless the inventory now
    // offers another blueprint, and refreshes the frame's badge.
    EvaluateAffordableBadges();
}

int BadgingManager::GetNewBuildableFurniture() const {
    const auto isNew = [this](int id) { return !Holds(m_propBadgingData.FrameBadgePropIds, id); };
    return static_cast<int>(std::ranges::count_if(m_buildableBlueprints, isNew));
}

bool BadgingManager::ShowVisitorBadge() const {
    return PlayerProfile::GetInt(BADGES_VISITOR_KEY) > 0;
}

void BadgingManager::StoreVisitorBadge(bool pending) {
    PlayerProfile::SetInt(BADGES_VISITOR_KEY, pending ? 1 : 0);
    OnVisitorBadgeUpdated.Raise();
}

void BadgingManager::SetMarketFOMOBadge(int64_t finishTimestamp) {
    // Only raises the flag, never lowers it. After a clear with stamp 1000, another call with 1000
    // leaves the flag at 0, while 2000 sets it to 1.
    if (std::to_string(finishTimestamp) != PlayerProfile::GetString(BADGES_FOMO_LAST_STAMP_SEEN_KEY)) {
        PlayerProfile::SetInt(BADGES_FOMO_KEY, 1);
    }
}

void BadgingManager::ClearMarketFOMOBadge(int64_t finishTimestamp) {
    PlayerProfile::SetInt(BADGES_FOMO_KEY, 0);
    PlayerProfile::SetString(BADGES_FOMO_LAST_STAMP_SEEN_KEY, std::to_string(finishTimestamp));
    RefreshStoreBadge();
}

bool BadgingManager::ShouldShowMarketFOMOBadge() const {
    const auto slots = AsInterface<ILimitedSlots>(GameContext::Instance()->FOMOManager);
    // Either the stored flag or slots that need a refresh will do. The manager may not offer the
    // interface, so the pointer is tested first.
    return PlayerProfile::GetInt(BADGES_FOMO_KEY) > 0 || (slots && slots->NeedsRefresh());
}

void BadgingManager::SetMarketIVIBadge(DateTime finishTimestamp) {
    // With no stored date the fallback is the present moment, which a batch's end will hardly
    // equal, so a first batch sets the flag.
    if (finishTimestamp != PlayerProfile::GetDateTime(BADGES_IVI_LAST_REFRESH_SEEN_KEY, DateTime::UtcNow())) {
        PlayerProfile::SetInt(BADGES_IVI_KEY, 1);
    }
}

void BadgingManager::ClearMarketIVIBadge(DateTime finishTimestamp) {
    PlayerProfile::SetInt(BADGES_IVI_KEY, 0);
    PlayerProfile::SetDateTime(BADGES_IVI_LAST_REFRESH_SEEN_KEY, finishTimestamp);
    RefreshStoreBadge();
}

bool BadgingManager::ShouldShowMarketIVIBadge() const {
    const VOSKUser* user = VOSKUser::Current();
    if (!user) return true;
    const auto nextRefresh = user->UserIVI().NextRefresh();
    // The flag alone is not enough: a next refresh must exist and already lie in the past. The
    // optional is tested before it is read.
    return PlayerProfile::GetInt(BADGES_IVI_KEY) > 0 && nextRefresh && *nextRefresh < DateTime::UtcNow();
}

void BadgingManager::LoadTrends() {
    if (const auto ids = Utils::StringToIntList(PlayerProfile::GetString(BADGES_TRENDS_KEY), ':')) {
        m_seenTrendIds.insert(m_seenTrendIds.end(), ids->begin(), ids->end());
    }
}

void BadgingManager::SaveTrends() const {
    std::vector<std::string> ids;
    for (const int id : m_seenTrendIds) ids.push_back(std::to_string(id));
    PlayerProfile::SetString(BADGES_TRENDS_KEY, Strings::Join(ids, ":"));
}

void BadgingManager::MarkTrendAsSeen(int trendId) {
    if (IsTrendSeen(trendId)) return;
    m_seenTrendIds.push_back(trendId);
    // Several trends marked in one frame share a single write, because a routine that is already
    // waiting is not started again.
    if (!m_saveRoutine) m_saveRoutine = StartRoutine(SaveTrendsAtEndOfFrame());
}

Routine BadgingManager::SaveTrendsAtEndOfFrame() {
    co_await WaitEndOfFrame();
    SaveTrends();
    // Emptying the handle lets the next MarkTrendAsSeen schedule a new write.
    m_saveRoutine = {};
}

bool BadgingManager::IsTrendSeen(int trendId) const {
    return Holds(m_seenTrendIds, trendId);
}

bool BadgingManager::EvaluateTrendBadges(const std::vector<int>& activeTrendIds) {
    // With 3 and 5 seen and 5 and 8 active, 3 is dropped and the result is true because of 8. An
    // empty active list forgets everything and gives false. The shorter list is not written to the
    // profile here, only by the next SaveTrends.
    std::erase_if(m_seenTrendIds, [&](int id) { return !Holds(activeTrendIds, id); });
    return !std::ranges::all_of(activeTrendIds, [this](int id) { return IsTrendSeen(id); });
}
