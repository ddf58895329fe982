#include "server/live/RivalPhotos.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#include "engine/base/Random.h"
#include "server/frame/WireJson.h"
#include "server/live/PhotoTemplates.h"

namespace Server::RivalPhotos {

namespace {

// The keys of a packed cat's genes, by the gene table's type.
constexpr std::array<std::pair<int, const char*>, 6> GeneKeys = {
    {{1, "p"}, {2, "e"}, {3, "b"}, {4, "pc"}, {5, "sc"}, {6, "per"}}};

// Made-up cats carry ids that no player's cat has.
constexpr int FirstCatId = 1'900'000'000;

// Every pose of every studio photo: the idle with its layers and parameters, which go with any seat.
const std::vector<Json>& Poses() {
    static const std::vector<Json> poses = [] {
        std::vector<Json> all;
        for (const auto& photo : PhotoTemplates::All()) {
            const Json record = Json::Parse(photo.photoData);
            for (const Json& cat : record["c"].Elements()) all.push_back(cat);
        }
        return all;
    }();
    return poses;
}

// The spot photos, read once.
const Json& Parsed(const PhotoTemplates::Template& photo) {
    static const std::vector<Json> parsed = [] {
        std::vector<Json> all;
        for (const auto& each : PhotoTemplates::All()) all.push_back(Json::Parse(each.photoData));
        return all;
    }();
    return parsed[static_cast<std::size_t>(&photo - PhotoTemplates::All().data())];
}

// Orders kept photos by spot and seed, and finds one by a spot's name without copying it.
struct SpotAndSeedLess {
    using is_transparent = void;
    bool operator()(const auto& left, const auto& right) const {
        return std::tuple(std::string_view(left.first), left.second) <
               std::tuple(std::string_view(right.first), right.second);
    }
};

static_assert(std::tuple_size_v<GenePool> == GeneKeys.size());

/// Beyond this many, the photos kept are dropped and made again as they are asked for.
constexpr std::size_t MostKept = 2048;

Json RandomGenes(Random& chance, const GenePool& pool) {
    Json chosen = Json::Object();
    for (std::size_t kind = 0; kind < GeneKeys.size(); ++kind) {
        const std::vector<int>& ids = pool[kind];
        if (!ids.empty()) {
            chosen[GeneKeys[kind].second] =
                ids[static_cast<std::size_t>(chance.Range(0, static_cast<int>(ids.size())))];
        }
    }
    return chosen;
}

Json Compose(std::string_view spot, std::uint64_t seed, const GenePool& pool) {
    const PhotoTemplates::Template* base = PhotoTemplates::Find(spot);
    if (!base) base = &PhotoTemplates::All().front();
    Random chance(seed);
    Json photo = Parsed(*base);

    // Some of the seats, at least one, each with a cat of its own in a pose from anywhere.
    const Json::Array& seats = photo["c"].AsArray();
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < seats.size(); ++i) kept.push_back(i);
    const int count = chance.Range(1, static_cast<int>(seats.size()) + 1);
    while (static_cast<int>(kept.size()) > count)
        kept.erase(kept.begin() + chance.Range(0, static_cast<int>(kept.size())));

    Json::Array cats;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const Json& seat = seats[kept[i]];
        Json cat = Poses()[static_cast<std::size_t>(chance.Range(0, static_cast<int>(Poses().size())))];
        cat["c"] = FirstCatId + static_cast<int>(seed % 10'000'000) * 3 + static_cast<int>(i);
        cat["p"] = seat["p"];
        cat["r"] = seat["r"];
        cat["g"] = RandomGenes(chance, pool);
        cats.push_back(std::move(cat));
    }
    photo["c"] = std::move(cats);
    photo["hn"] = "";
    photo["hid"] = -1;
    return photo;
}

}  // namespace

std::string Make(std::string_view spot, std::uint64_t seed, const Json::Array& genes) {
    return MakeRecord(spot, seed, genes).Dump();
}

Json MakeRecord(std::string_view spot, std::uint64_t seed, const Json::Array& genes) {
    return Compose(spot, seed, PoolOf(genes));
}

GenePool PoolOf(const Json::Array& genes) {
    GenePool pool;
    for (const Json& gene : genes) {
        const int type = gene["type"].IntOr(0);
        for (std::size_t kind = 0; kind < GeneKeys.size(); ++kind) {
            if (GeneKeys[kind].first == type) pool[kind].push_back(gene["id"].AsInt());
        }
    }
    return pool;
}

std::shared_ptr<const Made> Kept(std::string_view spot, std::uint64_t seed, const GenePool& genes) {
    // By pool first, which is the same for every request while the gene table stays, so that a photo found is found
    // without copying the pool or comparing it more than once.
    using Photos = std::map<std::pair<std::string, std::uint64_t>, std::shared_ptr<const Made>, SpotAndSeedLess>;
    static std::mutex mutex;
    static std::vector<std::pair<GenePool, Photos>> kept;
    static std::size_t count = 0;

    const auto photosOf = [&]() -> Photos* {
        const auto pool = std::ranges::find(kept, genes, &std::pair<GenePool, Photos>::first);
        return pool == kept.end() ? nullptr : &pool->second;
    };
    {
        const std::scoped_lock lock(mutex);
        if (const Photos* photos = photosOf()) {
            if (const auto found = photos->find(std::pair(spot, seed)); found != photos->end()) return found->second;
        }
    }
    const Json record = Compose(spot, seed, genes);
    std::string photo = record.Dump();
    Json written = WrittenForClient(photo);
    auto made = std::make_shared<const Made>(Made{.photo = std::move(photo),
                                                  .written = std::move(written),
                                                  .cats = static_cast<int>(record["c"].Elements().size()),
                                                  .stickers = static_cast<int>(record["stickers"].Elements().size())});
    const std::scoped_lock lock(mutex);
    if (count >= MostKept) {
        kept.clear();
        count = 0;
    }
    Photos* photos = photosOf();
    if (!photos) photos = &kept.emplace_back(genes, Photos()).second;
    if (photos->try_emplace(std::pair(std::string(spot), seed), made).second) ++count;
    return made;
}

}  // namespace Server::RivalPhotos
