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

/// Whether an unlocked limited-time furniture slot offers `itemID`, or the item itself.
bool IsObtainableByFOMO(const Balancing::ItemData& item, int itemID);
/// Whether an active gacha machine can give `itemID`.
bool IsObtainableByGacha(const Balancing::ItemData& item, int itemID);

/// The ways in which the item's blueprint can be had now; none for an item without one.
ObtainMethod GetObtainMethods(const Balancing::ItemData& item);
bool IsCurrentlyObtainable(const Balancing::ItemData& item, bool alwaysIncludeOwned);

}  // namespace Obtainability
