/*
 * Limits how many videos a player may watch, with charges that come back over time. No timer runs:
 * a row stores an amount and the moment the current charge began, and Current works out from the
 * clock what has come back since. Reading does not write, so the row changes only when a charge is
 * spent or set. Store offers take their limits from the tables and other placements from the list
 * here, but both share one table of charges, keyed by id.
 */
#include "server/game/rules/Videos.h"

#include "server/frame/Database.h"

namespace Server::Videos {

namespace {

struct Charges {
    std::int64_t amount = 0;
    std::int64_t lastRecharged = 0;
};

/// How many videos of a kind may be watched in a row, and how many seconds a used one takes to come back.
struct Allowance {
    std::string_view id;
    std::int64_t capacity = 1;
    std::int64_t period = 0;
};

// The videos that pay for something besides the store's offers, by their placements. Each allows about what a keen
// player watches in a sitting; the daily bonus, which the calendar allows once a day, two so that a bonus late one day
// and early the next both pass.
constexpr std::int64_t Minutes = 60;
constexpr Allowance Placements[] = {
    {"ivi_breeding_skip", 6, 30 * Minutes},
    {"ivi_mission_refresh_skip", 6, 30 * Minutes},
    {"ivi_daily_login_bonus", 2, 12 * 60 * Minutes},
    {"ivi_double_event_tokens", 5, 60 * Minutes},
    {"ivi_boost_photo", 5, 60 * Minutes},
    {"ivi_buy_fomo_slot", 3, 60 * Minutes},
    {"ivi_double_reward", 6, 30 * Minutes},
    {"ivi_kitten_timer", 6, 30 * Minutes},
};

// An offer allows at least one video, even if its row says 0 or less. The id is a view that does
// not own its text, so the offer must outlive the result.
Allowance OfOffer(const Json& offer) {
    return {offer["ivi_id"].AsString(), std::max<std::int64_t>(1, offer["ivi_max"].AsLong()),
            offer["ivi_recharge"].AsLong()};
}

Charges Current(Call& call, const Allowance& allowance) {
    const auto stored =
        call.database.QueryOne("SELECT amount, last_recharged FROM video_charges WHERE user_id = ? AND ivi_id = ?",
                               {call.userId, allowance.id});
    // Without a row the player has used nothing yet and starts with a full allowance.
    if (!stored) return {allowance.capacity, call.now};
    Charges charges{stored->at(0).Long(), stored->at(1).Long()};
    const std::int64_t period = allowance.period;
    if (charges.amount >= allowance.capacity || period < 1) return charges;
    // Counts whole periods only, and a start in the future counts as none. With capacity 5, period
    // 3600, amount 2 and start 1000, at 9000 two periods have passed: the amount becomes 4 and the
    // start 8200, so the 800 seconds left over still count towards the next charge.
    const std::int64_t periods = std::max<std::int64_t>(0, call.now - charges.lastRecharged) / period;
    charges.amount = std::min(allowance.capacity, charges.amount + periods);
    // A full allowance starts no charge until it is used again.
    charges.lastRecharged = charges.amount >= allowance.capacity ? call.now : charges.lastRecharged + periods * period;
    return charges;
}

Charges Spend(Call& call, const Allowance& allowance) {
    Charges charges = Current(call, allowance);
    if (charges.amount < 1) throw Refusal(GameError::CannotLaunchIVI, "No charges left");
    // A full allowance may carry an old start time. Unless the wait begins now, the charge being
    // used could come back at once.
    if (charges.amount >= allowance.capacity) charges.lastRecharged = call.now;
    --charges.amount;
    call.database.Execute("INSERT OR REPLACE INTO video_charges VALUES (?, ?, ?, ?)",
                          {call.userId, allowance.id, charges.amount, charges.lastRecharged});
    return charges;
}

Json Describe(const Json& offer, const Charges& charges) {
    return Json::Object{
        {"ivi_id", offer["ivi_id"]}, {"amount", charges.amount}, {"last_recharged", charges.lastRecharged}};
}

}  // namespace

void SetCharges(Call& call, const Json& offer, std::int64_t amount) {
    const Charges charges = Current(call, OfOffer(offer));
    call.database.Execute("INSERT OR REPLACE INTO video_charges VALUES (?, ?, ?, ?)",
                          {call.userId, offer["ivi_id"].AsString(),
                           std::clamp<std::int64_t>(amount, 0, OfOffer(offer).capacity), charges.lastRecharged});
}

void SetNextCharge(Call& call, const Json& offer, std::int64_t when) {
    const Charges charges = Current(call, OfOffer(offer));
    // Dates the start one period back, so that the running charge completes at the given time:
    // with a period of 1800 and a time of 10000, the start is 8200.
    call.database.Execute("INSERT OR REPLACE INTO video_charges VALUES (?, ?, ?, ?)",
                          {call.userId, offer["ivi_id"].AsString(), charges.amount,
                           when - std::max<std::int64_t>(1, offer["ivi_recharge"].AsLong())});
}

const Json& Offer(Call& call, std::string_view iviId) {
    const Json* offer = call.tables.Find("ivi_reward", {{"ivi_id", iviId}});
    if (!offer) throw Refusal(GameError::InvalidRewardID, "No such video offer");
    return *offer;
}

void Spend(Call& call, const Json& offer) {
    call.reply["user_ivi"] = Describe(offer, Spend(call, OfOffer(offer)));
}

// Unlike the spending of a store offer, this adds nothing to the reply; the caller learns of a
// refusal by the exception.
void Watched(Call& call, std::string_view placement) {
    const auto allowance = std::ranges::find(Placements, placement, &Allowance::id);
    if (allowance == std::end(Placements)) throw Refusal(GameError::CannotLaunchIVI, "No videos for this placement");
    Spend(call, *allowance);
}

std::int64_t Reduction(const Json& reductions, int watched, int asked) {
    const auto& steps = reductions.Elements();
    if (steps.empty()) return 0;
    // The step asked for cannot exceed the videos watched, and past the end the steps start over.
    // With three steps, watched 2 and asked 5 give index 2, while 4 and 4 give index 1. Raising a
    // negative count to 0 keeps the bounds of the clamp in order and the index from going
    // negative.
    return steps[static_cast<std::size_t>(std::clamp(asked, 0, std::max(0, watched))) % steps.size()].AsLong();
}

void SendAll(Call& call) {
    Json list = Json::Array();
    for (const Json& offer : call.tables.Rows("ivi_reward")) {
        list.Append(Describe(offer, Current(call, OfOffer(offer))));
    }
    call.reply["user_ivi_list"] = std::move(list);
}

}  // namespace Server::Videos
