/*
 * Sends the store's purchases and reward claims, and turns the replies into typed results. Both
 * gacha purchases run through Purchase, which reads the draws and the reward; slots, videos and
 * upsells read their rewards in callbacks of their own. The callbacks differ in what they keep
 * when a call fails, so callers should check the success value before relying on the rest.
 */
#include "game/gameserver/services/StoreServices.h"

#include "game/app/LogID.h"
#include "lib/backend/core/Helpers.h"

namespace VOSK::Online {

namespace Helpers = Ombrel::Solvane::Helpers;

namespace {

// Only logs: a missing reward doesn't turn a successful purchase into a failed one.
void WarnIfMissing(const VOSKOnlineService::Reward& reward) {
    if (!reward) Log::Warning(LogID::SERVER_API, "received_reward not found in reward");
}

}  // namespace

AsyncOperationPtr<VOSKGachaService::GachaResult> VOSKGachaService::PurchaseGacha(const std::string& gachaDefID,
                                                                                 int amount, int eventID) {
    return Purchase(
        {{"use_tokens", false}, {"gacha_def_id", gachaDefID}, {"gacha_amount", amount}, {"event_id", eventID}});
}

AsyncOperationPtr<VOSKGachaService::GachaResult> VOSKGachaService::PurchaseGachaWithToken(
    const std::vector<int>& tokenIDs, const std::vector<int>& tokenAmounts) {
    // Tokens {5, 9} with amounts {1, 3} spend one of token 5 and three of token 9.
    return Purchase({{"use_tokens", true}, {"token_amounts", tokenAmounts}, {"token_ids", tokenIDs}});
}

AsyncOperationPtr<> VOSKGachaService::GetGachaDefinitionChances(const std::string& gachaDefID) {
    return Plain({GET, "chances", {{"gacha_def_id", gachaDefID}}});
}

AsyncOperationPtr<VOSKGachaService::GachaResult> VOSKGachaService::Purchase(Json::Object arguments) {
    return Record({POST, "purchase", std::move(arguments)}, [](const Request& request) {
        GachaResult result{.Success = request.IsSuccessful()};
        // Each draw is an array of item id and quantity, so [101, 2] becomes the pair (101, 2). A
        // draw with either part unreadable is skipped, which can leave fewer results than the
        // reply had items.
        for (const Json& draw : request.ResponseData()["gacha_results"]["items"].Elements()) {
            const auto item = Helpers::ToNumber<int>(draw[0]);
            const auto quantity = Helpers::ToNumber<int>(draw[1]);
            if (item && quantity) result.GachaItemResults.emplace_back(*item, *quantity);
        }
        // Read only on success, so a failed purchase leaves the reward null even if the reply
        // holds one.
        if (result.Success) result.ReceivedReward = ReadReward(request.ResponseData());
        Log::Info(LogID::SERVER_API, "Purchase Gacha complete");
        return result;
    });
}

AsyncOperationPtr<> VOSKFOMOService::Refresh() {
    return Plain({GET});
}

AsyncOperationPtr<std::optional<VOSKFOMOService::BuySlotResponse>> VOSKFOMOService::BuySlot(int slotIndex,
                                                                                            int slotType) {
    const Call call{POST, "", {{"slot_index", slotIndex}, {"slot_type", slotType}}};
    return Record(call, [](const Request& request) -> std::optional<BuySlotResponse> {
        if (!request.IsSuccessful()) {
            Log::Info(LogID::SERVER_API, "Buy FOMO Slot Failed");
            return std::nullopt;
        }
        const Json& cat = request.ResponseData()["cat"];
        // The id falls back to 0, which stands for no cat in the response.
        const BuySlotResponse response{ReadReward(request.ResponseData()), Helpers::ValueOr(cat, "id", 0)};
        WarnIfMissing(response.ReceivedReward);
        // Buying something other than a cat brings no cat object, and that is normal; only a cat
        // without an id is worth a warning.
        if (cat.IsObject() && !cat.Contains("id")) Log::Warning(LogID::SERVER_API, "id not found in cat");
        Log::Info(LogID::SERVER_API, "Successfully Bought FOMO Slot");
        return response;
    });
}

AsyncOperationPtr<VOSKRewardIVIService::Reward> VOSKRewardIVIService::RedeemIVI(const std::string& iviID) {
    return Record({POST, "", {{"ref", iviID}}},
                  [](const Request& request) { return ReadReward(request.ResponseData()); });
}

AsyncOperationPtr<bool> VOSKUpsellService::BuyCatXPUpsell() {
    return Flag({POST, "cat_xp"});
}

AsyncOperationPtr<VOSKUpsellService::IncreaseRewardResponse> VOSKUpsellService::IncreaseRewardIVI(
    const std::string& rewardReference) {
    return Record({POST, "reward", {{"ref", rewardReference}}}, [](const Request& request) {
        const IncreaseRewardResponse response{request.IsSuccessful(), ReadReward(request.SuccessData())};
        // A reward is expected only on success, so a failure logs its own line instead of a
        // missing reward.
        if (response.Successful) {
            WarnIfMissing(response.ReceivedReward);
        } else {
            Log::Info(LogID::SERVER_API, "Could not increase reward");
        }
        return response;
    });
}

}  // namespace VOSK::Online
