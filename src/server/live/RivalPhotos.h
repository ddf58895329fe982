#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"

/// The photos of the made-up players and of the game's characters: each follows from its seed alone, so a photo keeps
/// its look however often it is sent. A photo is one of the studio's at its spot, with other cats in other poses on
/// some of its seats.
namespace Server::RivalPhotos {

/// A packed photo of data version 5. `genes` is the gene table's rows, each with "id" and "type".
std::string Make(std::string_view spot, std::uint64_t seed, const Json::Array& genes);
/// The same photo's record, for a caller that reads it before it is written.
Json MakeRecord(std::string_view spot, std::uint64_t seed, const Json::Array& genes);

/// A photo as `Make` packs it, with what its record shows.
struct Made {
    std::string photo;
    /// `photo` as a reply's text, written once for all the replies that carry it.
    Json written;
    int cats = 0;
    int stickers = 0;
};
/// The ids of the genes of each kind that made-up cats are drawn from.
using GenePool = std::array<std::vector<int>, 6>;
GenePool PoolOf(const Json::Array& genes);
/// The photo that `Make` gives, made once for each spot, seed and pool of genes and then shared: the same few photos
/// are asked for again and again. Safe on any thread; what it keeps is bounded.
std::shared_ptr<const Made> Kept(std::string_view spot, std::uint64_t seed, const GenePool& genes);

}  // namespace Server::RivalPhotos
