#pragma once

#include <optional>

#include "game/gameserver/VOSKOnlineService.h"

// The store: gacha, limited-time slots, and what rewarded videos ("IVI") earn.

namespace VOSK::Online {

class VOSKGachaService : public VOSKOnlineService {
public:
    struct GachaResult {
        bool Success = false;
        /// Item ids with the quantities drawn, in the reply's order.
        std::vector<std::pair<int, int>> GachaItemResults;
        /// The reply's "received_reward", which names the cats drawn; null without one.
        Reward ReceivedReward;
    };

    std::string_view ServiceURLName() const override { return "gacha"; }

    AsyncOperationPtr<GachaResult> PurchaseGacha(const std::string& gachaDefID, int amount, int eventID);
    /// The ids and the amounts pair up by position.
    AsyncOperationPtr<GachaResult> PurchaseGachaWithToken(const std::vector<int>& tokenIDs,
                                                          const std::vector<int>& tokenAmounts);
    AsyncOperationPtr<> GetGachaDefinitionChances(const std::string& gachaDefID);

private:
    AsyncOperationPtr<GachaResult> Purchase(Json::Object arguments);
};

class VOSKFOMOService : public VOSKOnlineService {
public:
    struct BuySlotResponse {
        Reward ReceivedReward;
        /// 0 when no cat was bought.
        int CatID = 0;
    };

    std::string_view ServiceURLName() const override { return "fomo"; }

    AsyncOperationPtr<> Refresh();
    /// `slotType` is furniture 0, cat 1 or soft currency 2. None when it failed.
    AsyncOperationPtr<std::optional<BuySlotResponse>> BuySlot(int slotIndex, int slotType);
};

class VOSKRewardIVIService : public VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return "ivi"; }

    /// Gives whatever reward the reply holds, even beside an error.
    AsyncOperationPtr<Reward> RedeemIVI(const std::string& iviID);
};

class VOSKUpsellService : public VOSKOnlineService {
public:
    struct IncreaseRewardResponse {
        bool Successful = false;
        Reward ReceivedReward;
    };

    std::string_view ServiceURLName() const override { return "upsells"; }

    AsyncOperationPtr<bool> BuyCatXPUpsell();
    AsyncOperationPtr<IncreaseRewardResponse> IncreaseRewardIVI(const std::string& rewardReference);
};

}  // namespace VOSK::Online
