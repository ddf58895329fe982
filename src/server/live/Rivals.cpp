#include "server/live/Rivals.h"

#include <array>
#include <cmath>

#include "engine/base/Random.h"

namespace Server::Rivals {

namespace {

constexpr int Count = 60;

// A player's entry scores 100 points for each point of its score, at most 10,000, and a plain one about 5,000. The
// rivals sit within that: most of them low, a few near the top, none as high as a perfect entry.
constexpr std::int64_t LowestScore = 2'500;
constexpr std::int64_t HighestScore = 9'800;
constexpr float Spread = 1.6f;

constexpr std::array Names = {"Whisker Works", "Purrfect Days",  "Tabby Town",  "Mittens & Co", "The Cat Nap",
                              "Velvet Paws",   "Sunny Sill",     "Cosy Corner", "Biscuit Club", "Midnight Mews",
                              "Le Chat Doré",  "Les Moustaches", "Nuage Blanc", "Bel Ronron",   "Petit Minou",
                              "قطط السعادة",   "بيت المشمش",     "ليالي القمر", "نادي الوبر",   "ركن الدفء"};

}  // namespace

std::vector<Rival> Of(int leaderboardId) {
    Random chance(0x5eed0000ull + static_cast<std::uint64_t>(leaderboardId));
    std::vector<Rival> rivals;
    for (int i = 0; i < Count; ++i) {
        const std::int64_t score =
            LowestScore + static_cast<std::int64_t>(std::pow(chance.Value(), Spread) *
                                                    static_cast<float>(HighestScore - LowestScore));
        rivals.push_back({FirstUserId + (leaderboardId % 1000) * Count + i,
                          std::string(Names[chance.Range(0, static_cast<int>(Names.size()))]) + " " +
                              std::to_string(chance.Range(2, 99)),
                          score});
    }
    return rivals;
}

}  // namespace Server::Rivals
