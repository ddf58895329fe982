#pragma once

#include "engine/base/Enum.h"
#include "game/model/items/ItemPtr.h"

/// The ways in which a prop's blueprint can be had right now.
enum class ObtainMethod { None = 0, NodeGacha = 1, FOMO = 4, Gacha = 8 };
VELMORA_FLAGS(ObtainMethod)

/// Whether the player has an item or can come by it, so that lists leave out what cannot be had.
namespace Obtainability {

bool IsObtainableOnMap(int itemID, bool mustBeUnlocked);
bool IsObtainableInReward(int itemID);

/// The player has the item or its blueprint, or some node or reward gives the blueprint, now or later.
bool IsObtainable(const Balancing::ItemData& item);

ObtainMethod GetObtainMethods(const Balancing::ItemData& item);
bool IsCurrentlyObtainable(const Balancing::ItemData& item, bool alwaysIncludeOwned);

}  // namespace Obtainability
