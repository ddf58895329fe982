#pragma once

#include "server/game/Call.h"

/// One reward a day from the daily login table, and a bonus on the days that have one. The day counts on from 0
/// across the table's cycles; a new claim opens at the first midnight (UTC) after the last one. A day lasts
/// "seconds_in_a_day", and its "midnights" are the multiples of that length.
namespace Server::DailyLogin {

void CreateTables(Database& database);

struct State {
    /// The last day claimed; -1 before the first.
    int claimedDay = -1;
    bool claimedBonus = true;
    /// When the next claim opens, seconds since 1970; at or before now while one is open.
    std::int64_t nextClaim = 0;
};

State Read(Call& call);

/// Pays the next day and returns its "received_reward"; refuses while no claim is open.
Json ClaimDay(Call& call);
/// Pays the bonus of the day last claimed; refuses when it has none, or it was paid.
Json ClaimBonus(Call& call);

/// The user record's fields of the daily login.
void AddToUser(Call& call, Json::Object& user);

}  // namespace Server::DailyLogin
