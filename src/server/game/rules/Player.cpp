/*
 * Keeps the player's row and named counters in the database, and copies them into the reply for
 * the client. Level, experience and the highest rewarded level are read together, and here only
 * `SetLevel` changes them, which also refreshes "user_xp". `AddXP` turns experience into levels
 * and pays them through `Rewards::Grant`, which calls `AddXP` in turn, so the two can nest.
 * `Create` must have made the row before progress or profile is read.
 */
#include "server/game/rules/Player.h"

#include "server/game/rules/DailyLogin.h"
#include "server/game/rules/Rewards.h"
#include "server/game/rules/Saga.h"
#include "server/game/rules/Wallet.h"

namespace Server::Player {

namespace {

struct Progress {
    int level;
    std::int64_t xp;
    int rewardedLevel;
};

// Throws when the player has no row, as `value()` does on an empty optional.
Progress ReadProgress(Call& call) {
    const auto row =
        call.database.QueryOne("SELECT level, xp, rewarded_level FROM players WHERE user_id = ?", {call.userId})
            .value();
    return {row[0].Int(), row[1].Long(), row[2].Int()};
}

// Null for a level without a row, which is how `AddXP` finds the top of the table.
const Json* FindLevel(Call& call, int level) {
    return call.tables.Find("user_xp_required", {{"user_level", level}});
}

std::string Statistics(Call& call) {
    Json statistics = Json::Object();
    for (const auto& row : call.database.Query("SELECT name, value FROM statistics WHERE user_id = ?", {call.userId})) {
        statistics[row[0].Text()] = row[1].Long();
    }
    return statistics.Dump();
}

}  // namespace

bool Exists(Call& call) {
    return call.database.QueryOne("SELECT 1 FROM players WHERE user_id = ?", {call.userId}).has_value();
}

// The insert names no level, experience or rewarded level, so those start at the defaults of the
// table's columns.
void Create(Call& call) {
    const Tables& tables = call.tables;
    // The first step of the population table is the one that everybody starts on.
    const int population = tables.Get("pop_upgrade_costs", {})["total_population"].AsInt();
    call.database.Execute(
        "INSERT INTO players (user_id, name, icon, first_login, population_limit, room_id) VALUES (?, ?, ?, ?, ?, ?)",
        {call.userId, tables.Setting("starting_social_profile_name").AsString(),
         tables.Setting("starting_social_profile_icon_index").AsInt(), call.now, population,
         tables.Setting("starting_room_id").AsInt()});
}

int PopulationLimit(Call& call) {
    return call.database.QueryOne("SELECT population_limit FROM players WHERE user_id = ?", {call.userId})->at(0).Int();
}

// A counter that was never written reads as 0.
int Statistic(Call& call, std::string_view name) {
    const auto row =
        call.database.QueryOne("SELECT value FROM statistics WHERE user_id = ? AND name = ?", {call.userId, name});
    return row ? row->front().Int() : 0;
}

// The first count inserts 1 and later ones add to it. The profile is sent again because it carries
// the counters, which `SetStatistic` leaves to its caller.
void Count(Call& call, std::string_view name) {
    call.database.Execute("INSERT INTO statistics VALUES (?, ?, 1) ON CONFLICT DO UPDATE SET value = value + 1",
                          {call.userId, name});
    SendUser(call);
}

void SetStatistic(Call& call, std::string_view name, std::int64_t value) {
    call.database.Execute("INSERT INTO statistics VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET value = excluded.value",
                          {call.userId, name, value});
}

int Level(Call& call) {
    return ReadProgress(call).level;
}

const Json& LevelRow(Call& call) {
    return call.tables.Get("user_xp_required", {{"user_level", Level(call)}});
}

void AddXP(Call& call, int xp) {
    if (xp <= 0) return;
    const Progress before = ReadProgress(call);
    int level = before.level;
    // Experience is kept as what was gained since the present level, not as a lifetime total.
    std::int64_t remaining = std::min(before.xp + xp, MaxAmount / 2);
    // One gain may cross several levels. With 80 held, 50 gained and 100 required for the next
    // level, 130 pays for it and 30 stays. Past the last row the rest just accumulates.
    for (const Json* next = FindLevel(call, level + 1); next && remaining >= (*next)["xp_required"].AsLong();
         next = FindLevel(call, level + 1)) {
        remaining -= (*next)["xp_required"].AsLong();
        ++level;
    }
    // Stored first, as a level's reward may hold experience itself.
    SetLevel(call, level, static_cast<int>(remaining));
    // Counts from the rewarded level read before `SetLevel` raised it. A nested `AddXP` reads the
    // raised one, so no level is paid twice.
    for (int reached = before.rewardedLevel + 1; reached <= level; ++reached) {
        const std::string& reward = (*FindLevel(call, reached))["reward_id"].AsString();
        if (!reward.empty()) Rewards::Grant(call, Rewards::FromRow(call, reward));
    }
}

// Refuses before writing anything. The rewarded level only rises, so a player set back from 6 to 3
// is not paid for 4 to 6 again.
void SetLevel(Call& call, int level, int xp) {
    if (!FindLevel(call, level) || xp < 0) throw Refusal(GameError::InvalidUserXPLevel, "No such level");
    call.database.Execute(
        "UPDATE players SET level = ?, xp = ?, rewarded_level = max(rewarded_level, ?) WHERE user_id = ?",
        {level, xp, level, call.userId});
    SendXP(call);
}

void SendUser(Call& call) {
    const auto row = call.database
                         .QueryOne(
                             "SELECT name, icon, population_limit, first_login, migration_data FROM players "
                             "WHERE user_id = ?",
                             {call.userId})
                         .value();
    call.reply["user"] = Json::Object{
        {"social_profile_name", row[0].Text()}, {"social_profile_icon_index", row[1].Int()},
        {"population_limit", row[2].Int()},     {"guest_cat_limit", call.tables.Setting("max_guest_cats")},
        {"anx_data", Statistics(call)},         {"claimed_location_gift_box_ids", Json::Array()},
        {"first_login_date", row[3].Long()},    {"claimed_chapter_platinum_rewards", Saga::ClaimedChapters(call)},
        {"migration_data", row[4].Text()},
    };
    // Must follow the assignment above, which replaces the whole "user" object and would drop what
    // is added here.
    DailyLogin::AddToUser(call, call.reply["user"].AsObject());
}

void SendXP(Call& call) {
    const Progress progress = ReadProgress(call);
    Json::Array rewarded;
    // The list runs from level 2: a rewarded level of 4 gives 2, 3, 4, and one of 1 gives an empty
    // list.
    for (int level = 2; level <= progress.rewardedLevel; ++level) rewarded.push_back(level);
    call.reply["user_xp"] =
        Json::Object{{"level", progress.level}, {"xp", progress.xp}, {"claimed_reward_levels", std::move(rewarded)}};
}

}  // namespace Server::Player
