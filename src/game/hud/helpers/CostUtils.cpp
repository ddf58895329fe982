/*
 * Builds the lists of costs that displays show, and decides what happens when the player cannot
 * pay. The LaunchPopupIfCantAffordCosts overloads reduce their input to a currency map and an item
 * list, which one of them checks against what the player has; on a shortfall it hands over to
 * LaunchNotEnoughResourcesPopup. CalculateMissingResourcesCost stands apart and converts missing
 * soft currency and items into a premium price.
 */
#include "game/hud/helpers/CostUtils.h"

#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/CostTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/costs/ShortfallParams.h"
#include "game/model/VOSKUser.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

bool LaunchPopupIfCantAffordRow(const Balancing::CostData& cost, const std::string& costID,
                                const Json::Object& anxMetaData) {
    // IsPayable is asked only if the costs themselves are covered. A row that fails it also gives
    // true, without a popup from here.
    return Utils::LaunchPopupIfCantAffordCosts(anxMetaData, cost.GetCurrencyCostsDict(), cost.GetItemCostsList(),
                                               costID) ||
           !cost.IsPayable();
}

}  // namespace

CostList Utils::MakeCostContainer(int sc, int pc, int catXP, int breedingCurrency, const CostList& more) {
    CostList costs{{CurrencyType::Soft, sc},
                   {CurrencyType::Premium, pc},
                   {CurrencyType::CatXP, catXP},
                   {CurrencyType::BreedingCurrency, breedingCurrency}};
    costs.insert(costs.end(), more.begin(), more.end());
    return costs;
}

CostList Utils::MakeCostContainer(EnergyType energyType, int amount) {
    return {CostContainerData::OfEnergy(energyType, amount)};
}

CostList Utils::MakeCostContainer(const Balancing::CostData& costData, const CostList& more) {
    CostList costs;
    for (const auto& [currency, amount] : costData.GetCurrencyCostsDict()) {
        costs.push_back(CostContainerData::OfCurrency(currency, amount));
    }
    for (const auto& [itemID, count] : costData.GetItemCostsList()) {
        costs.push_back(CostContainerData::OfItem(itemID, count));
    }
    costs.insert(costs.end(), more.begin(), more.end());
    return costs;
}

CostList Utils::MakeCostContainer(int itemID, int itemCount) {
    return {CostContainerData::OfItem(itemID, itemCount)};
}

// The pointer leads into the caller's list, so it holds only while that list lives and is not
// changed. Don't keep the result of a call on a temporary list.
const CostContainerData* Utils::TryGetCostContainerData(const CostList& list, CurrencyType type) {
    const auto entry = std::ranges::find(list, type, &CostContainerData::CurrencyType);
    return entry == list.end() || type == CurrencyType::Items ? nullptr : &*entry;
}

const CostContainerData* Utils::TryGetCostContainerData(const CostList& list, EnergyType type) {
    const auto entry = std::ranges::find(list, type, &CostContainerData::EnergyType);
    return entry == list.end() ? nullptr : &*entry;
}

bool Utils::LaunchPopupIfCantAffordCosts(const Json::Object& anxMetaData, const CurrencyCosts& currencyCosts,
                                         const std::vector<ItemQuantity>& itemCounts, const std::string& costID,
                                         bool ignoreWallet) {
    if (CanAffordCosts(currencyCosts, itemCounts)) return false;
    LaunchNotEnoughResourcesPopup(currencyCosts, costID, anxMetaData, ignoreWallet);
    return true;
}

bool Utils::LaunchPopupIfCantAffordCosts(const Json::Object& anxMetaData, int sc, int pc,
                                         const std::vector<ItemQuantity>& itemCounts) {
    CurrencyCosts costs;
    // Zero amounts must stay out of the map, because the popup is chosen by the keys it contains.
    // With sc 500 and pc 0 the map holds Soft alone; a Premium entry of 0 would bring up the
    // premium popup instead.
    if (sc > 0) costs[CurrencyType::Soft] = sc;
    if (pc > 0) costs[CurrencyType::Premium] = pc;
    return LaunchPopupIfCantAffordCosts(anxMetaData, costs, itemCounts);
}

bool Utils::LaunchPopupIfCantAffordCosts(const Balancing::CostData& costData, const Json::Object& anxMetaData) {
    // No cost ID is at hand here, so an offer made for this row carries an empty one.
    return LaunchPopupIfCantAffordRow(costData, {}, anxMetaData);
}

bool Utils::LaunchPopupIfCantAffordCosts(const Json::Object& anxMetaData, const std::string& costID) {
    if (const auto cost = BalancingManager::Get<CostsBalancingData>().GetCostData(costID)) {
        return LaunchPopupIfCantAffordRow(*cost, costID, anxMetaData);
    }
    Log::Error(LogID::BALANCING, "Couldn't find Costs ID: {0}", costID);
    return false;
}

void Utils::LaunchNotEnoughResourcesPopup(const CurrencyCosts& currencyCosts, const std::string& costID,
                                          const Json::Object& anxMetaData, bool ignoreWallet) {
    // Premium is looked at first and ends the method: a cost in both premium and soft currency
    // gets the premium popup and no offer for the soft part.
    if (currencyCosts.contains(CurrencyType::Premium)) {
        const auto shortfall = std::make_shared<NotEnoughCurrencyParams>();
        shortfall->PCAmount = currencyCosts.at(CurrencyType::Premium);
        return FlowManager::Instance()->Trigger("NotEnoughCurrency", shortfall);
    }
    for (const CurrencyType currency : {CurrencyType::Soft, CurrencyType::BreedingCurrency}) {
        if (!currencyCosts.contains(currency)) continue;
        const auto offer = std::make_shared<PurchaseMissingCurrencyParams>();
        offer->MissingCurrencyType = currency;
        // The costs are whole prices: only what the wallet lacks is bought, unless the wallet is not to be counted.
        const auto* user = VOSKUser::Current();
        const int held = ignoreWallet || !user || !user->Wallet() ? 0 : user->Wallet()->Get(currency);
        // At a price of 500 with 320 held this gives 180; with ignoreWallet it gives 500. max
        // keeps the amount from going below zero when the wallet holds more than the price.
        offer->MissingAmount = std::max(0, currencyCosts.at(currency) - held);
        offer->CostID = costID;
        offer->ANXMetaData = anxMetaData;
        offer->ForceIgnoreWallet = ignoreWallet;
        FlowManager::Instance()->Trigger("PurchaseMissingCurrencyPopup", offer);
    }
}

int Utils::CalculateMissingResourcesCost(const CurrencyCosts& missingCurrencyCosts,
                                         const std::vector<ItemQuantity>& missingItems) {
    int premium = 0;
    if (const auto soft = missingCurrencyCosts.find(CurrencyType::Soft); soft != missingCurrencyCosts.end()) {
        // max guards the division against a setting of 0, and the double keeps the fraction for
        // ceil: 250 soft at 100 per premium is 2.5, so 3 premium.
        const double softPerPremium = std::max(BalancingSettings::Current().CostSettings.SCPerPC, 1);
        premium += static_cast<int>(std::ceil(soft->second / softPerPremium));
    }
    for (const auto& [itemID, count] : missingItems) {
        if (const auto item = BalancingManager::Get<ItemBalancingData>().GetItemFromID(itemID)) {
            // Three missing items at a QuickBuyPC of 5 add 15. An unknown ID is logged and adds
            // nothing, and the loop goes on.
            premium += item->QuickBuyPC * count;
        } else {
            Log::Error(LogID::BALANCING, "Couldn't find item with ID: {0}", itemID);
        }
    }
    return premium;
}
