#pragma once

#include "server/game/Call.h"

namespace Server {

/// The charges of the rewarded videos: those of the store's offers, and those of the other placements that pay for a
/// video. An offer that the player has never used is full; a used charge comes back after the offer's "ivi_recharge"
/// seconds, one at a time.
namespace Videos {

/// Refuses an id that the table lacks.
const Json& Offer(Call& call, std::string_view iviId);
/// Spends one charge of the offer, and puts its new state in the reply. Refuses when none is left.
void Spend(Call& call, const Json& offer);
/// Counts a video of a placement that pays for something besides the store's offers (a skip, a bonus, a boost, a
/// slot): each placement allows a few in a row, and a used one comes back after a while (docs/rewards.md). Refuses,
/// as `Spend` does, when none is left, and for a placement that pays nothing.
void Watched(Call& call, std::string_view placement);
/// The reduction of a wait that one more video takes from a skip's `reductions`, when `watched` videos have shortened
/// that wait already and the request names step `asked`: they come in their turn, and a request may name an earlier
/// step, as a popup opened again does, but never a later one, so that no video is cut by the largest again and again.
std::int64_t Reduction(const Json& reductions, int watched, int asked);
/// For the debug tools: how many charges the offer holds, and when the next one comes back.
void SetCharges(Call& call, const Json& offer, std::int64_t amount);
void SetNextCharge(Call& call, const Json& offer, std::int64_t when);
/// Every offer's charges, as "user_ivi_list".
void SendAll(Call& call);

}  // namespace Videos

}  // namespace Server
