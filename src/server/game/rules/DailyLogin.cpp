#include "server/game/rules/DailyLogin.h"

#include "server/game/rules/Player.h"
#include "server/game/rules/Rewards.h"
#include "server/game/rules/Videos.h"

namespace Server::DailyLogin {

namespace {

/// The length of a daily-reward day: "seconds_in_a_day", a whole day unless the settings shorten it.
std::int64_t DayLength(Call& call) {
    return std::max<std::int64_t>(1, call.tables.Setting("seconds_in_a_day").AsLong());
}

const Json& RowOf(Call& call, int day) {
    const Json::Array& rows = call.tables.Rows("daily_login_rewards");
    if (rows.empty() || day < 0) throw Refusal(GameError::InvalidDay, "No daily login table");
    return rows[static_cast<std::size_t>(day) % rows.size()];
}

}  // namespace

void CreateTables(Database& database) {
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS daily_logins (
            user_id INTEGER PRIMARY KEY REFERENCES players,
            claimed_day INTEGER NOT NULL,
            claimed_at INTEGER NOT NULL,
            claimed_bonus INTEGER NOT NULL);
    )");
}

State Read(Call& call) {
    const std::int64_t day = DayLength(call);
    const auto row = call.database.QueryOne(
        "SELECT claimed_day, claimed_at, claimed_bonus FROM daily_logins WHERE user_id = ?", {call.userId});
    if (!row) {
        const auto arrived = call.database.QueryOne("SELECT first_login FROM players WHERE user_id = ?", {call.userId});
        const std::int64_t arrival = arrived ? (*arrived)[0].Long() : call.now;
        // A whole day on, not the next midnight, so that a script that runs across a midnight meets no calendar.
        if (call.quietNewPlayers) return {-1, true, arrival + day};
        // Never claimed: open since a day before the player arrived. A real time, the same in every record, and far
        // enough in the past that a device whose clock runs behind ours, or has not heard ours yet, reads it as open.
        return {-1, true, std::max<std::int64_t>(2, std::min(call.now, arrival) - day)};
    }
    const std::int64_t claimedAt = (*row)[1].Long();
    return {(*row)[0].Int(), (*row)[2].Bool(), (claimedAt / day + 1) * day};
}

Json ClaimDay(Call& call) {
    const State state = Read(call);
    if (state.nextClaim > call.now) {
        throw Refusal(GameError::NotEnoughTimePassedForDailyLoginReward, "Come back tomorrow")
            .Correcting(Player::SendUser);
    }
    const int day = state.claimedDay + 1;
    const Json& row = RowOf(call, day);
    const bool hasBonus = !row["bonus_reward_id"].StringOr().empty();
    call.database.Execute(
        "INSERT INTO daily_logins VALUES (?, ?, ?, ?) ON CONFLICT DO UPDATE SET claimed_day = excluded.claimed_day, "
        "claimed_at = excluded.claimed_at, claimed_bonus = excluded.claimed_bonus",
        {call.userId, day, call.now, hasBonus ? 0 : 1});
    Json received = Rewards::Grant(call, Rewards::FromRow(call, row["reward_id"].AsString()));
    Player::SendUser(call);
    return received;
}

Json ClaimBonus(Call& call) {
    const State state = Read(call);
    if (state.claimedDay < 0) throw Refusal(GameError::InvalidDay, "No day claimed yet");
    if (state.claimedBonus)
        throw Refusal(GameError::DayAlreadyClaimed, "The bonus was paid").Correcting(Player::SendUser);
    const std::string& bonus = RowOf(call, state.claimedDay)["bonus_reward_id"].StringOr();
    if (bonus.empty()) throw Refusal(GameError::InvalidDay, "This day has no bonus");
    Videos::Watched(call, "ivi_daily_login_bonus");
    call.database.Execute("UPDATE daily_logins SET claimed_bonus = 1 WHERE user_id = ?", {call.userId});
    Json received = Rewards::Grant(call, Rewards::FromRow(call, bonus));
    Player::SendUser(call);
    return received;
}

void AddToUser(Call& call, Json::Object& user) {
    const State state = Read(call);
    user.Set("claimed_daily_reward_day", state.claimedDay);
    user.Set("claimed_bonus_daily_reward", state.claimedBonus);
    user.Set("daily_reward_timestamp", state.nextClaim);
}

}  // namespace Server::DailyLogin
