#include "server/game/rules/Videos.h"

#include "server/frame/Database.h"

namespace Server::Videos {

namespace {

struct Charges {
    std::int64_t amount = 0;
    std::int64_t lastRecharged = 0;
};

std::int64_t Capacity(const Json& offer) {
    return std::max<std::int64_t>(1, offer["ivi_max"].AsLong());
}

Charges Current(Call& call, const Json& offer) {
    const auto stored =
        call.database.QueryOne("SELECT amount, last_recharged FROM video_charges WHERE user_id = ? AND ivi_id = ?",
                               {call.userId, offer["ivi_id"].AsString()});
    if (!stored) return {Capacity(offer), call.now};
    Charges charges{stored->at(0).Long(), stored->at(1).Long()};
    const std::int64_t period = offer["ivi_recharge"].AsLong();
    if (charges.amount >= Capacity(offer) || period < 1) return charges;
    const std::int64_t periods = std::max<std::int64_t>(0, call.now - charges.lastRecharged) / period;
    charges.amount = std::min(Capacity(offer), charges.amount + periods);
    // A full offer starts no charge until it is used again.
    charges.lastRecharged = charges.amount >= Capacity(offer) ? call.now : charges.lastRecharged + periods * period;
    return charges;
}

Json Describe(const Json& offer, const Charges& charges) {
    return Json::Object{
        {"ivi_id", offer["ivi_id"]}, {"amount", charges.amount}, {"last_recharged", charges.lastRecharged}};
}

}  // namespace

void SetCharges(Call& call, const Json& offer, std::int64_t amount) {
    const Charges charges = Current(call, offer);
    call.database.Execute("INSERT OR REPLACE INTO video_charges VALUES (?, ?, ?, ?)",
                          {call.userId, offer["ivi_id"].AsString(),
                           std::clamp<std::int64_t>(amount, 0, Capacity(offer)), charges.lastRecharged});
}

void SetNextCharge(Call& call, const Json& offer, std::int64_t when) {
    const Charges charges = Current(call, offer);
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
    Charges charges = Current(call, offer);
    if (charges.amount < 1) throw Refusal(GameError::CannotLaunchIVI, "No charges left");
    if (charges.amount >= Capacity(offer)) charges.lastRecharged = call.now;
    --charges.amount;
    call.database.Execute("INSERT OR REPLACE INTO video_charges VALUES (?, ?, ?, ?)",
                          {call.userId, offer["ivi_id"].AsString(), charges.amount, charges.lastRecharged});
    call.reply["user_ivi"] = Describe(offer, charges);
}

void SendAll(Call& call) {
    Json list = Json::Array();
    for (const Json& offer : call.tables.Rows("ivi_reward")) list.Append(Describe(offer, Current(call, offer)));
    call.reply["user_ivi_list"] = std::move(list);
}

}  // namespace Server::Videos
