#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The other players of a leaderboard, which this server makes up. They follow from the leaderboard's id alone, so
/// every player of one leaderboard sees the same rivals, with the same scores.
namespace Server::Rivals {

struct Rival {
    /// Above every id of a real player, and within 32 bits.
    int userId = 0;
    std::string alias;
    std::int64_t score = 0;
};

/// The rivals' user ids start here.
inline constexpr int FirstUserId = 2'000'000'000;

std::vector<Rival> Of(int leaderboardId);

}  // namespace Server::Rivals
