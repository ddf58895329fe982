/*
 * Ranks players by their best score on a leaderboard and maps ranks to rewards. AddScore stores a
 * player's best, and Ranking merges the stored scores with the rivals' and numbers the result
 * afresh on each call, so no rank is kept with a score. TierList alone decides what a rank earns,
 * both for the tiers sent out and for the lookup of one rank.
 */
#include "server/game/rules/Leaderboards.h"

#include <algorithm>
#include <array>

#include "server/live/Rivals.h"

namespace Server::Leaderboards {

namespace {

// Both ends of a tier belong to it, and the tiers join without gaps from rank 1 to 1000.
constexpr std::array TierList = {Tier{1, 3, "event_maximum"}, Tier{4, 10, "event_middle"},
                                 Tier{11, 50, "event_minimum"}, Tier{51, 1000, "event_entry"}};

}  // namespace

// The key on player and leaderboard in leaderboard_scores is what AddScore's conflict clause rests
// on.
void CreateTables(Database& database) {
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS leaderboard_scores (
            user_id INTEGER NOT NULL REFERENCES players,
            leaderboard_id INTEGER NOT NULL,
            score INTEGER NOT NULL,
            PRIMARY KEY (user_id, leaderboard_id));

        CREATE TABLE IF NOT EXISTS leaderboard_claims (
            user_id INTEGER NOT NULL REFERENCES players,
            leaderboard_id INTEGER NOT NULL,
            rank INTEGER NOT NULL,
            PRIMARY KEY (user_id, leaderboard_id));
    )");
}

// With 80 stored, a 65 changes nothing and a 90 replaces it.
void AddScore(Call& call, int leaderboardId, std::int64_t score) {
    call.database.Execute(
        "INSERT INTO leaderboard_scores VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET score = max(score, excluded.score)",
        {call.userId, leaderboardId, score});
}

std::vector<Place> Ranking(Database& database, int leaderboardId) {
    std::vector<Place> places;
    for (const Rivals::Rival& rival : Rivals::Of(leaderboardId))
        places.push_back({rival.userId, rival.alias, rival.score, 0});
    for (const auto& row : database.Query(
             "SELECT s.user_id, p.name, s.score FROM leaderboard_scores s JOIN players p ON p.user_id = s.user_id "
             "WHERE s.leaderboard_id = ?",
             {leaderboardId})) {
        places.push_back({row[0].Int(), row[1].Text(), row[2].Long(), 0});
    }
    // The user id settles ties, so equal scores keep their order from call to call, which the sort
    // alone would not promise. Scores 90, 90 and 85 of users 12, 7 and 3 give ranks 1 to user 7, 2
    // to user 12 and 3 to user 3.
    std::ranges::sort(places, [](const Place& a, const Place& b) {
        return a.score != b.score ? a.score > b.score : a.userId < b.userId;
    });
    // The places were filled with rank 0, as a rank is known only after the sort.
    for (std::size_t i = 0; i < places.size(); ++i) places[i].rank = static_cast<int>(i) + 1;
    return places;
}

Json::Array Tiers() {
    Json::Array tiers;
    for (const Tier& tier : TierList) {
        tiers.push_back(
            Json::Object{{"reward", Json::Object{{"lb_min_rank", tier.minRank}, {"lb_max_rank", tier.maxRank}}},
                         {"reward_item", Json::Object{{"data", RewardData(tier)}}}});
    }
    return tiers;
}

// Rank 3 falls in the first tier and rank 4 in the second; 1001 has none, and neither has 0.
std::optional<Tier> TierOf(int rank) {
    for (const Tier& tier : TierList) {
        if (rank >= tier.minRank && rank <= tier.maxRank) return tier;
    }
    return std::nullopt;
}

std::string RewardFor(int rank) {
    const std::optional<Tier> tier = TierOf(rank);
    return tier ? tier->rewardId : "";
}

std::string RewardData(const Tier& tier) {
    // With its quotes escaped, as the client expects.
    return std::string(R"({\"RewardID\":\")") + tier.rewardId + R"(\"})";
}

}  // namespace Server::Leaderboards
