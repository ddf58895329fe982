/*
 * Times two photo paths on their own: sending a photo's start and end to a local server, and
 * loading a stored photo cache into the feed manager. Each benchmark builds its world before the
 * timed loop and marks its result as an error if the work did not succeed, so a failed run cannot
 * pass for a fast one.
 */
#include <benchmark/benchmark.h>

#include "engine/base/Files.h"
#include "engine/base/Statics.h"
#include "game/app/GameContext.h"
#include "game/photo/feed/PhotoFeedManager.h"
#include "lib/storage/PlayerProfile.h"
#include "server/LocalServer.h"
#include "support/BakedBalancing.h"
#include "support/BuildObject.h"
#include "support/OutsideClient.h"

namespace {

// A node photo's start and end, against one PATCH of the profile in `SignedRequests` for scale.
void PhotoNodeSubmission(benchmark::State& state) {
    // Locals are destroyed in reverse order: the player goes first, then the server, and the
    // folder holding its data last.
    const Files::TemporaryFolder folder;
    const Server::LocalServer server({.dataDir = folder.GetPath(), .admin = true});
    OutsideClient player(server.ConnectionFile());
    player.SignUp();
    const Json login = player.Game("GET", "app/v1/users/login", {{"ignore_version", -1}});
    const int first = login["cat_list"][0]["id"].AsInt(), second = login["cat_list"][1]["id"].AsInt();
    Json::Object photo{{"photo_cats", Json::Array{first, second}},
                       {"photo_items", Json::Array{10011, 10021, 10061}},
                       {"reference_id", "1_1"},
                       {"compressed", false},
                       {"data_version", 5}};
    // `count` gives each iteration a different record, with n 1, then 2; `errors` grows by at most
    // 2 per iteration.
    int errors = 0, count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        player.Game("POST", "admin/v1/debug_energy/update", {{"energy_to_max", true}});
        // A record shows what is scored: both cats, and the props in the sofa's furniture spots.
        photo.Set("photo_data", fmt::format(R"({{"n":{},"c":[{{"c":{}}},{{"c":{}}}],"f":[{{"s":1,"p":10011}},)"
                                            R"({{"s":2,"p":10021}},{{"s":6,"p":10061}}]}})",
                                            ++count, first, second));
        state.ResumeTiming();
        // Both posts carry the same record and differ only in `start`, so one timed iteration is
        // the pair.
        photo.Set("start", true);
        errors += player.Game("POST", "app/v1/photo_node/submit", photo).Contains("error");
        photo.Set("start", false);
        errors += player.Game("POST", "app/v1/photo_node/submit", photo).Contains("error");
    }
    if (errors > 0) state.SkipWithError("A submission failed");
}
// CPU time covers the whole process instead of the main thread alone, and wall time decides how
// many iterations run.
BENCHMARK(PhotoNodeSubmission)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// Reading the cache of a club with this many photos, as every start does.
void PhotoCacheLoad(benchmark::State& state) {
    Statics::Reset();
    BakedBalancing::Load();
    BuildObject("prefab: cats/CatSystems");
    BuildObject("prefab: systems/Player");
    Json::Array photos;
    // Ids run from 1 to the benchmark's argument without repeats, which the count after the loop
    // relies on.
    for (int id = 1; id <= state.range(); ++id) {
        photos.emplace_back(Json::Object{
            {"id", id},
            {"solvane_id", 1},
            {"data_version", 5},
            {"compressed", false},
            {"photo_data",
             R"({"p":"0:1:0","r":"0:0:0","f":[{"s":12,"p":10011,"pos":"1:0:-2.5","rot":"0:90:0"}],"c":[{"c":7,"p":"0.5:0:1","r":"0:180:0","g":{"p":5,"e":101,"b":201},"al":[],"ap":[]}],"rid":[2303,2304]})"},
            {"score", id},
            {"archived", false}});
    }
    PlayerProfile::SetString("vosk:photo:cache", Json(photos).Dump());
    auto& feed = *GameContext::Instance()->PhotoFeedManager;
    for (auto _ : state) {
        // Clearing makes each pass fill an empty feed, and its cost is part of the measured time.
        feed.ClearAll();
        if (!feed.LoadCache()) state.SkipWithError("The cache was not read");
    }
    // Checks what the last pass left: with an argument of 1000, exactly 1000 photos.
    if (feed.AllPhotoData().size() != static_cast<size_t>(state.range())) state.SkipWithError("Photos are missing");
}
BENCHMARK(PhotoCacheLoad)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
