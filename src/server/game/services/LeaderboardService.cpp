#include "engine/base/Strings.h"
#include "server/game/rules/Leaderboards.h"
#include "server/game/rules/Rewards.h"
#include "server/game/services/Services.h"
#include "server/live/Schedule.h"

namespace Server {

namespace {

// A leaderboard is an event of the schedule; its id is the "ref_id" of each request.
// The client sends it as a number in a query, and as a text in a body.
Schedule::Event LeaderboardOf(Call& call) {
    const Json& id = call.arguments.All()["ref_id"];
    const auto event = Schedule::ById(id.IsString() ? Strings::ParseInt(id.AsString()).value_or(0) : id.IntOr(0));
    if (!event || event->kind != Schedule::Kind::Leaderboard) throw BadArgument("No such leaderboard");
    return *event;
}

void Entries(Call& call) {
    Json::Array scores;
    for (const auto& place : Leaderboards::Ranking(call.database, LeaderboardOf(call).id)) {
        scores.push_back(Json::Object{
            {"user_id", place.userId}, {"alias", place.alias}, {"score", place.score}, {"rank", place.rank}});
    }
    call.reply["leaderboard_entries"] = Json::Object{{"scores", std::move(scores)}};
}

void RewardTiers(Call& call) {
    LeaderboardOf(call);
    call.reply["leaderboard_rewards"] = Json::Object{{"rewards", Leaderboards::Tiers()}};
}

// Pays the tier of the player's rank once the leaderboard has ended. A repeated claim succeeds with no reward.
void Claim(Call& call) {
    const Schedule::Event leaderboard = LeaderboardOf(call);
    if (call.now < leaderboard.end) throw Refusal(GameError::BadRequest, "The leaderboard still runs");
    if (call.database.QueryOne("SELECT 1 FROM leaderboard_claims WHERE user_id = ? AND leaderboard_id = ?",
                               {call.userId, leaderboard.id})) {
        return;
    }
    const auto ranking = Leaderboards::Ranking(call.database, leaderboard.id);
    const auto place = std::ranges::find(ranking, call.userId, &Leaderboards::Place::userId);
    if (place == ranking.end()) throw Refusal(GameError::BadRequest, "The player did not enter this leaderboard");
    call.database.Execute("INSERT INTO leaderboard_claims VALUES (?, ?, ?)",
                          {call.userId, leaderboard.id, place->rank});
    if (const std::string reward = Leaderboards::RewardFor(place->rank); !reward.empty()) {
        call.reply["received_reward"] = Rewards::Grant(call, Rewards::FromRow(call, reward));
    }
    call.reply["leaderboard_rank"] = place->rank;
}

// {"ref_id", "score"}: the player's score on a leaderboard, as their entries would give it.
void DebugScore(Call& call) {
    Leaderboards::AddScore(call, LeaderboardOf(call).id, call.arguments.Long("score"));
    Entries(call);
}

}  // namespace

void AddLeaderboardService(Router& router) {
    router.Add("GET", "leaderboard/get_leaderboard", Entries);
    router.Add("GET", "leaderboard/get_leaderboard_rewards", RewardTiers);
    router.Add("POST", "leaderboard/get_leaderboard_rewards", Claim);
    router.AddAdmin("POST", "debug_leaderboard_score", DebugScore);
    router.AddAdmin("GET", "debug_leaderboards/get_leaderboard", Entries);
    router.AddAdmin("GET", "debug_leaderboards/get_leaderboard_rewards", RewardTiers);
}

}  // namespace Server
