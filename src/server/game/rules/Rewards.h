#pragma once

#include <string>
#include <vector>

#include "server/game/rules/Inventory.h"

namespace Server {

/// Goods on their way to the player.
struct Reward {
    int softCurrency = 0;
    int premiumCurrency = 0;
    int catXP = 0;
    int breedingCurrency = 0;
    int xp = 0;
    int photoEnergy = 0;
    Items items;
    /// A predefined cat, or empty.
    std::string customCatId;
    /// Predefined cats past the first, when the draws of one grant bring several.
    std::vector<std::string> moreCatIds;
};

/// Paying by the tables' cost rows, and being paid by their reward rows and gacha machines.
namespace Rewards {

/// Remembers what watching a video after the claim of `reference` pays, in place of an earlier offer of it; nothing
/// for an empty reward.
void OfferIncrease(Call& call, std::string_view reference, const Reward& reward);
/// Pays the offer of `reference` once and forgets it; refuses one that was never made or is paid already.
Json GrantIncrease(Call& call, std::string_view reference);

/// Refuses an id that the table lacks.
const Json& CostRow(Call& call, std::string_view costId);
void Pay(Call& call, std::string_view costId);

Reward FromRow(Call& call, std::string_view rewardId);
/// Adds the currencies and items of `more` to `total`; which predefined cat wins is the caller's to say.
void AddGoods(Reward& total, const Reward& more);
/// The bucket rows that one play of a machine draws, a pull at a time.
std::vector<const Json*> Draw(Call& call, std::string_view gachaId);
/// Plays a machine once, and adds what comes out.
void AddDraw(Call& call, std::string_view gachaId, Reward& reward);
/// Adds what drawn bucket-contents rows give.
void AddDrawn(Call& call, const std::vector<const Json*>& drawn, Reward& reward);

/// Hands the goods over. Returns them as a "received_reward", for a reply that should show them.
Json Grant(Call& call, const Reward& reward);

/// One of the rows, each as likely as its "weight"; nullptr when none has any.
const Json* DrawByWeight(Call& call, const std::vector<const Json*>& rows);

}  // namespace Rewards

}  // namespace Server
