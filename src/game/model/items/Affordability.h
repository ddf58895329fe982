#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "game/balancing/CurrencyType.h"
#include "game/balancing/economy/PackedItems.h"

namespace Utils {

using CurrencyCosts = std::map<CurrencyType, int>;

/// Whether the wallet and the inventory cover all of it. A currency that the wallet does not hold is ignored.
bool CanAffordCosts(const CurrencyCosts& currencyCosts, const std::vector<ItemQuantity>& itemCounts = {});
/// The same for a row of the cost table. An unknown id is logged, and cannot be afforded.
bool CanAffordCosts(std::string_view costID, bool ignoreCurrencyCosts = false, bool ignoreItemCosts = false);

}  // namespace Utils
