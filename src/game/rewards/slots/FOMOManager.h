#pragma once

#include <optional>

#include "engine/base/Enum.h"
#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "game/balancing/economy/FOMOTables.h"
#include "game/balancing/economy/ReceivedReward.h"
#include "game/model/items/IItemSources.h"
#include "game/model/items/ILimitedSlots.h"

class TimeModel;
namespace VOSK::Online {
class VOSKFOMOService;
}
namespace Balancing {
struct CostData;
}

/// How a limited-time slot is paid.
enum class FOMOCostType { Unknown = -1, IVI = 0, Soft = 1, Premium = 2 };
VELMORA_ENUM(FOMOCostType, Unknown, IVI, Soft, Premium)

/// One slot of the store's limited-time set: what it gives, how it is paid and how many purchases are left.
class FOMOSlot : public std::enable_shared_from_this<FOMOSlot> {
public:
    void Load(const Json& data);
    /// The cost row that prices one unit of the slot; none when it has no price.
    std::shared_ptr<const Balancing::CostData> GetCost() const;
    int GetMinimumLockedLevel() const;
    bool IsLocked() const;
    /// The amount of one currency that the slot costs in all.
    int Price() const;

    /// Hands the slot to the buy flow of `GameContext.FOMOManager`.
    bool BuySlot();

    int SlotIndex() const { return m_slotIndex; }
    FOMOSlotType SlotType() const { return m_slotType; }
    const std::string& FomoID() const { return m_fomoID; }
    FOMOCostType CostType() const { return m_costType; }
    const std::string& BucketContentID() const { return m_bucketContentID; }
    int BucketContentNum() const { return m_bucketContentNum; }
    int BucketContentQuantity() const { return m_bucketContentQuantity; }
    /// 0 once sold out; -1 when the server did not say, which is bought like any other.
    int PurchasesLeft() const { return m_purchasesLeft; }
    /// What a purchase gives; none when the bucket row is missing.
    const std::optional<::ReceivedReward>& ReceivedReward() const { return m_receivedReward; }

private:
    int m_slotIndex = -1;
    FOMOSlotType m_slotType = FOMOSlotType::Unknown;
    std::string m_fomoID;
    FOMOCostType m_costType = FOMOCostType::Unknown;
    std::string m_bucketContentID;
    int m_bucketContentNum = -1;
    int m_bucketContentQuantity = -1;
    int m_purchasesLeft = -1;
    std::optional<::ReceivedReward> m_receivedReward;
};

/// The slot set that the server sent last.
class UserFOMO {
public:
    using Slots = std::optional<std::vector<std::shared_ptr<FOMOSlot>>>;

    void Load(const Json::Object& data);
    /// The slots under `key`: none when it is missing, otherwise one new slot for each element, in order.
    static Slots LoadSlots(const Json::Object& data, std::string_view key);

    const std::shared_ptr<TimeModel>& VisualExpireTime() const { return m_visualExpireTime; }
    const std::shared_ptr<TimeModel>& ForceExpireTime() const { return m_forceExpireTime; }
    /// The furniture and coin slots.
    const Slots& FurnitureSpots() const { return m_furnitureSpots; }
    const Slots& CatSlots() const { return m_catSlots; }

private:
    std::shared_ptr<TimeModel> m_visualExpireTime, m_forceExpireTime;
    Slots m_furnitureSpots, m_catSlots;
};

/// Keeps the store's limited-time slots: it asks for them after boot and again once their visible expiry has passed,
/// and buys one, through the reward flow.
class FOMOManager : public Component, public IItemSource, public ILimitedSlots {
public:
    static void Describe(Type<FOMOManager>& type);

    /// An unlocked furniture slot offers it.
    bool OffersItem(const Balancing::ItemData& item, int blueprintID) override;

    const std::optional<UserFOMO>& UserFOMOState() const { return m_userFOMOState; }
    /// Whether the slots must be fetched before the store shows them.
    bool NeedsRefresh() const override;
    /// Unless a request is in flight, or the last was too recent.
    void RefreshFOMO();
    /// The store calls this each frame while it is on top.
    void CheckFOMOTimer();
    /// False when nothing was started: the player could not pay, and a shortfall popup opened, or the slot has no
    /// price.
    bool BuySlot(std::shared_ptr<FOMOSlot> slot);
    void StartBuyingSlot(std::shared_ptr<FOMOSlot> slot);

    Event<> OnFOMORefreshed;
    Event<>& SlotsRefreshedEvent() override { return OnFOMORefreshed; }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFOMOReceived(const Json::Object& data);
    void OnBootFinished(bool, int64_t);
    Routine Refresh();
    VOSK::Online::VOSKFOMOService* FOMOService();
    Routine Buy(std::shared_ptr<FOMOSlot> slot);

    std::optional<UserFOMO> m_userFOMOState;
    VOSK::Online::VOSKFOMOService* m_fomoService = nullptr;
    /// The slot whose video is playing.
    std::shared_ptr<FOMOSlot> m_slotInProgressSlot;
    bool m_refreshInFlight = false;
    /// Before it, in the server's time, no refresh is sent.
    std::shared_ptr<TimeModel> m_nextRefreshTime;
    int m_retryRefreshDelay = 10;
};
