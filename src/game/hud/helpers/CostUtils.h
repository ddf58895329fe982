#pragma once

#include "engine/base/Json.h"
#include "game/hud/costs/CostContainerData.h"
#include "game/model/items/Affordability.h"

namespace Balancing {
struct CostData;
}

// The lists that cost displays show, and what happens when the player cannot pay.
namespace Utils {

/// Always all four currencies, even those that are zero, and then `more`.
CostList MakeCostContainer(int sc, int pc, int catXP, int breedingCurrency, const CostList& more = {});
CostList MakeCostContainer(EnergyType energyType, int amount);
/// Only what the row really asks for, and then `more`.
CostList MakeCostContainer(const Balancing::CostData& costData, const CostList& more = {});
CostList MakeCostContainer(int itemID, int itemCount);

/// The first entry of that kind, or null. Items are told apart by their ids, so `CurrencyType::Items` finds none.
const CostContainerData* TryGetCostContainerData(const CostList& list, CurrencyType type);
const CostContainerData* TryGetCostContainerData(const CostList& list, EnergyType type);

/// Each is true when the player cannot pay, and then opens the popup for the currency that is short.
bool LaunchPopupIfCantAffordCosts(const Json::Object& anxMetaData, const CurrencyCosts& currencyCosts,
                                  const std::vector<ItemQuantity>& itemCounts = {}, const std::string& costID = {},
                                  bool ignoreWallet = false);
bool LaunchPopupIfCantAffordCosts(const Json::Object& anxMetaData, int sc, int pc,
                                  const std::vector<ItemQuantity>& itemCounts = {});
bool LaunchPopupIfCantAffordCosts(const Balancing::CostData& costData, const Json::Object& anxMetaData);
/// An unknown id is logged, and gives false.
bool LaunchPopupIfCantAffordCosts(const Json::Object& anxMetaData, const std::string& costID);

void LaunchNotEnoughResourcesPopup(const CurrencyCosts& currencyCosts, const std::string& costID,
                                   const Json::Object& anxMetaData, bool ignoreWallet);

/// What it takes in premium currency to cover them.
int CalculateMissingResourcesCost(const CurrencyCosts& missingCurrencyCosts,
                                  const std::vector<ItemQuantity>& missingItems);

}  // namespace Utils
