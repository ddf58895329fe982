#pragma once

#include "engine/base/Enum.h"

/// Everything that costs and rewards count. Soft, Premium, CatXP and BreedingCurrency are the wallet's balances.
enum class CurrencyType {
    Unknown = -1,
    Soft = 1,
    Premium = 2,
    Items = 4,
    UserExperience = 5,
    CatSpaces = 6,
    PhotoEnergy = 7,
    CatXP = 8,
    BreedingCurrency = 9,
};
VELMORA_ENUM(CurrencyType, Unknown, Soft, Premium, Items, UserExperience, CatSpaces, PhotoEnergy, CatXP,
             BreedingCurrency)

/// How something is paid for. `IVI` is by watching a rewarded video.
enum class CostType { Unknown = -1, IVI = 0, Soft = 1, Premium = 2 };
VELMORA_ENUM(CostType, Unknown, IVI, Soft, Premium)
