#pragma once

#include "game/balancing/CurrencyType.h"
#include "game/balancing/economy/PackedItems.h"
#include "game/balancing/table/BalancingTable.h"

class ReceivedReward;

/// What one rewarded video ("IVI") pays.
enum class IVIRewardType { Unknown = -1, RewardData = 0, GachaDef = 1 };

namespace Balancing {

/// A bundle of goods. Most are rows of the table; `Init` makes one that shows what the server has granted.
struct RewardData : BalancingDataBaseData {
    void Init(int soft, int premium, int catXP, int xp, std::span<const ItemQuantity> items,
              std::string_view customCatID, int photoEnergy, int breeding);
    void Init(const ReceivedReward& reward);

    const std::vector<ItemQuantity>& GetItemsList() const { return m_items; }
    /// The amount of one currency; 0 for a kind that rewards don't count.
    int FromType(CurrencyType type) const;
    /// A one-line summary, such as "r1,SC:50,Items:7:1".
    std::string ToString() const;

    std::string RewardID;
    std::string RewardCustomCatID;
    int RewardSC = -1;
    int RewardPC = -1;
    int RewardCatXPCurrency = -1;
    int RewardBreedingCurrency = -1;
    int RewardXP = -1;
    std::string RewardItems;
    std::string ConversationID;
    int RewardPhotoEnergy = 0;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
    void AfterLoad(const Json& row) override;

    std::vector<ItemQuantity> m_items;
};

struct IVIRewardData : BalancingDataBaseData {
    std::string IVIID;
    IVIRewardType RewardType = IVIRewardType::Unknown;
    /// A reward or a gacha machine, as `RewardType` says.
    std::string RewardID;
    /// The most charges a player can hold.
    int IVIMax = 1;
    /// Seconds until a used charge comes back.
    int IVIRecharge = 0;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

struct DailyLoginRewardsData : BalancingDataBaseData {
    int DayID = -1;
    std::string RewardID;
    /// Unlocked by a rewarded video; empty for a day without a bonus.
    std::string BonusRewardID;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

}  // namespace Balancing

class RewardsBalancingData : public BalancingTable<Balancing::RewardData> {
public:
    using RewardData = Balancing::RewardData;

    RewardsBalancingData();

    RowPtr GetRewardData(std::string_view rewardID) const { return m_byID.Find(std::string(rewardID)); }

private:
    void Reindex() override;
    void Validate(Validation& check) const override;

    RowIndex<std::string, RewardData> m_byID;
};

class IVIRewardBalancingData : public BalancingTable<Balancing::IVIRewardData> {
public:
    using IVIRewardData = Balancing::IVIRewardData;

    IVIRewardBalancingData();

    RowPtr Find(std::string_view id) const;
};

/// The daily-login calendar, which is read by position and shown in weeks.
class DailyLoginRewardsBalancingData : public BalancingTable<Balancing::DailyLoginRewardsData> {
public:
    using DailyLoginRewardsData = Balancing::DailyLoginRewardsData;

    DailyLoginRewardsBalancingData();

private:
    void Validate(Validation& check) const override;
};
