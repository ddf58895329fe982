#include "server/live/Rivals.h"

#include <array>

#include "engine/base/Random.h"

namespace Server::Rivals {

namespace {

constexpr int Count = 60;

constexpr std::array Names = {"Whisker Works", "Purrfect Days",  "Tabby Town",  "Mittens & Co", "The Cat Nap",
                              "Velvet Paws",   "Sunny Sill",     "Cosy Corner", "Biscuit Club", "Midnight Mews",
                              "Le Chat Doré",  "Les Moustaches", "Nuage Blanc", "Bel Ronron",   "Petit Minou",
                              "قطط السعادة",   "بيت المشمش",     "ليالي القمر", "نادي الوبر",   "ركن الدفء"};

}  // namespace

std::vector<Rival> Of(int leaderboardId) {
    Random chance(0x5eed0000ull + static_cast<std::uint64_t>(leaderboardId));
    std::vector<Rival> rivals;
    for (int i = 0; i < Count; ++i) {
        // Most score modestly; a few climb far ahead.
        const float skill = chance.Value();
        const std::int64_t score = 200 + static_cast<std::int64_t>(skill * skill * skill * 24000.0f);
        rivals.push_back({FirstUserId + (leaderboardId % 1000) * Count + i,
                          std::string(Names[chance.Range(0, static_cast<int>(Names.size()))]) + " " +
                              std::to_string(chance.Range(2, 99)),
                          score});
    }
    return rivals;
}

}  // namespace Server::Rivals
