/*
 * Answers whether a price can be paid right now, spending nothing: the overload that takes an id
 * looks the price up and hands its two halves to the overload that compares them with the wallet
 * and the inventory.
 */
#include "game/model/items/Affordability.h"

#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/CostTables.h"
#include "game/model/VOSKUser.h"
#include "game/model/items/InventoryManager.h"

bool Utils::CanAffordCosts(const CurrencyCosts& currencyCosts, const std::vector<ItemQuantity>& itemCounts) {
    const VOSKUser* user = VOSKUser::Current();
    const Wallet* wallet = user ? user->Wallet() : nullptr;
    for (const auto& [currency, amount] : currencyCosts) {
        // Without a user the balance counts as 0, so a price of 10 fails and a price of 0 passes.
        if (Wallet::Holds(currency) && (wallet ? wallet->Get(currency) : 0) < amount) return false;
    }
    return std::ranges::all_of(itemCounts, [](const ItemQuantity& item) {
        return InventoryManager::Current().GetItemQuantity(item.ItemID) >= item.Quantity;
    });
}

bool Utils::CanAffordCosts(std::string_view costID, bool ignoreCurrencyCosts, bool ignoreItemCosts) {
    const auto cost = BalancingManager::Get<CostsBalancingData>().GetCostData(costID);
    if (!cost) {
        Log::Error(LogID::BALANCING, "Couldn't find Costs ID: {0}", costID);
        return false;
    }
    if (!ignoreCurrencyCosts && !CanAffordCosts(cost->GetCurrencyCostsDict())) return false;
    // The empty currency map leaves only the items to compare. IsPayable matters only when item
    // costs are not ignored.
    return ignoreItemCosts || (cost->IsPayable() && CanAffordCosts(CurrencyCosts(), cost->GetItemCostsList()));
}
