#pragma once

#include <optional>

#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "game/balancing/economy/FOMOTables.h"
#include "game/rewards/ReceivedReward.h"

class TimeModel;
namespace Balancing {
struct CostData;
}

/// How a limited-time slot is paid.
enum class FOMOCostType { Unknown = -1, IVI = 0, Soft = 1, Premium = 2 };

/// One slot of the store's limited-time set: what it gives, how it is paid and how many purchases are left.
class FOMOSlot {
public:
    void Load(const Json& data);
    /// The cost row that prices one unit of the slot; none when it has no price.
    std::shared_ptr<const Balancing::CostData> GetCost() const;
    int GetMinimumLockedLevel() const;
    bool IsLocked() const;
    /// The amount of one currency that the slot costs in all.
    int Price() const;

    int SlotIndex = -1;
    FOMOSlotType SlotType = FOMOSlotType::Unknown;
    std::string FomoID;
    FOMOCostType CostType = FOMOCostType::Unknown;
    std::string BucketContentID;
    int BucketContentNum = -1;
    int BucketContentQuantity = -1;
    int PurchasesLeft = -1;
    /// What a purchase gives; none when the bucket row is missing.
    std::optional<ReceivedReward> Reward;
};

/// The slot set that the server sent last.
struct UserFOMO {
    void Load(const Json::Object& data);

    std::shared_ptr<TimeModel> VisualExpireTime, ForceExpireTime;
    std::optional<std::vector<std::shared_ptr<FOMOSlot>>> FurnitureSpots, CatSlots;
};

/// Keeps the store's limited-time slots: it asks for them after boot and again once their visible expiry has passed,
/// and buys one, through the reward flow.
class FOMOManager : public Component {
public:
    static void Describe(Type<FOMOManager>& type);

    const std::optional<UserFOMO>& UserFOMOState() const { return m_userFOMOState; }
    /// Whether the slots must be fetched before the store shows them.
    bool NeedsRefresh() const;
    /// Unless a request is in flight, or the last was too recent.
    void RefreshFOMO();
    /// The store calls this each frame while it is on top.
    void CheckFOMOTimer();
    /// False when nothing was started: the player could not pay, and a shortfall popup opened, or the slot has no
    /// price.
    bool BuySlot(std::shared_ptr<FOMOSlot> slot);
    void StartBuyingSlot(std::shared_ptr<FOMOSlot> slot);

    Event<> OnFOMORefreshed;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFOMOReceived(const Json::Object& data);
    void OnBootFinished(bool, int64_t);
    Routine Refresh();
    Routine Buy(std::shared_ptr<FOMOSlot> slot);

    std::optional<UserFOMO> m_userFOMOState;
    bool m_refreshInFlight = false;
    std::optional<double> m_nextRefreshTime;
    int m_retryRefreshDelay = 10;
};
