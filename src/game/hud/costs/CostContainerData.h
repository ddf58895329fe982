#pragma once

#include <vector>

#include "game/app/EnergyType.h"
#include "game/balancing/CurrencyType.h"

/// One line of a price or a balance: an amount of a currency, of an item or of an energy.
struct CostContainerData {
    static CostContainerData OfCurrency(::CurrencyType currency, int amount) { return {currency, amount}; }
    static CostContainerData OfItem(int itemID, int count) { return {CurrencyType::Items, count, itemID}; }
    static CostContainerData OfEnergy(::EnergyType energy, int amount) {
        return {.Quantity = amount, .EnergyType = energy};
    }

    bool IsItem() const { return CurrencyType == CurrencyType::Items && ItemID != -1; }
    bool operator==(const CostContainerData&) const = default;

    ::CurrencyType CurrencyType = CurrencyType::Unknown;
    int Quantity = 0;
    int ItemID = -1;
    ::EnergyType EnergyType = EnergyType::None;
    /// Never shown as more than the player has.
    bool ForceIgnoreWallet = false;
};

using CostList = std::vector<CostContainerData>;
