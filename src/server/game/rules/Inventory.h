#pragma once

#include <map>
#include <set>

#include "server/game/Call.h"

namespace Server {

/// Quantities by item id.
using Items = std::map<int, std::int64_t>;

namespace Inventory {

/// Reads the tables' "1001:2-1005:1". Refuses the request for a malformed text, so that no such cost is ever free.
Items Unpack(std::string_view text);

/// Refuses an id that the item table lacks.
const Json& Item(Call& call, int itemId);

int Quantity(Call& call, int itemId);
/// Those of `itemIds` that the player has at least one of, found in one look.
std::set<int> Held(Call& call, const std::set<int>& itemIds);
/// -1 unless the item is a prop that the player has, or once had.
int Level(Call& call, int itemId);

void SetQuantity(Call& call, int itemId, std::int64_t quantity);
void SetLevel(Call& call, int itemId, int level);
void Add(Call& call, const Items& items);
/// Refuses the request with `shortfall` when the player has too few.
void Spend(Call& call, const Items& items, GameError shortfall = GameError::NotEnoughItemsForPurchase);

void SendAll(Call& call);

}  // namespace Inventory

}  // namespace Server
