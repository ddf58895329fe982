#include <benchmark/benchmark.h>

#include "engine/base/Files.h"
#include "engine/net/Http.h"
#include "server/LocalServer.h"
#include "support/OutsideClient.h"

namespace {

const Json::Object Profile{
    {"update_social_profile_details", true}, {"social_profile_name", "Bench"}, {"social_profile_icon_index", 0}};

OutsideClient LoggedInPlayer(const Server::LocalServer& server) {
    OutsideClient client(server.ConnectionFile());
    client.SignUp();
    client.Game("GET", "app/v1/users/login", {{"ignore_version", -1}});
    return client;
}

void ServerFirstStart(benchmark::State& state) {
    for (auto _ : state) {
        const Files::TemporaryFolder folder;
        const Server::LocalServer server({.dataDir = folder.GetPath()});
    }
}
BENCHMARK(ServerFirstStart)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The real time includes the disk's flush; the CPU time, of client and server together, does not.
void SignedRequests(benchmark::State& state) {
    const Files::TemporaryFolder folder;
    const Server::LocalServer server({.dataDir = folder.GetPath()});
    std::vector<OutsideClient> players;
    for (int player = 0; player < state.range(); ++player) players.push_back(LoggedInPlayer(server));

    std::atomic<int> errors = 0;
    for (auto _ : state) {
        std::vector<std::jthread> threads;
        for (OutsideClient& player : players) {
            threads.emplace_back([&] { errors += !player.Game("PATCH", "app/v1/users", Profile).Contains("user"); });
        }
    }
    if (errors > 0) state.SkipWithError("A request failed");
}
BENCHMARK(SignedRequests)->Arg(1)->Arg(8)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// Ten pulls of the furniture machine for gems, beside a profile change, the cheapest signed request.
void GachaPulls(benchmark::State& state) {
    const Files::TemporaryFolder folder;
    const Server::LocalServer server({.dataDir = folder.GetPath(), .admin = true});
    OutsideClient player = LoggedInPlayer(server);
    const Json::Object pull{
        {"use_tokens", false}, {"gacha_def_id", "furniture"}, {"gacha_amount", 10}, {"event_id", -1}};
    int errors = 0;
    for (auto _ : state) {
        state.PauseTiming();
        player.Game("POST", "admin/v1/debug_wallet", {{"Premium", 1000}});
        state.ResumeTiming();
        errors += !player.Game("POST", "app/v1/gacha/purchase", pull).Contains("gacha_results");
    }
    if (errors > 0) state.SkipWithError("A pull failed");
}
BENCHMARK(GachaPulls)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void LoginWithAllTables(benchmark::State& state) {
    const Files::TemporaryFolder folder;
    const Server::LocalServer server({.dataDir = folder.GetPath()});
    OutsideClient player = LoggedInPlayer(server);
    for (auto _ : state) player.Game("GET", "app/v1/users/login", {{"ignore_version", -1}});
}
BENCHMARK(LoginWithAllTables)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// What one request costs the frames of the main thread: only the calls that a frame makes are timed.
void FrameCostOfARequest(benchmark::State& state) {
    const Files::TemporaryFolder folder;
    const Server::LocalServer server({.dataDir = folder.GetPath()});
    const std::string url = fmt::format("http://127.0.0.1:{}/event/v1/current", server.Port());
    for (auto _ : state) {
        const auto transfer = Http::Send({.method = "POST", .url = url, .body = "{}"});
        for (Http::Poll(); !transfer->IsDone(); Http::Poll()) {
            state.PauseTiming();
            Http::WaitForActivity(0.01f);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(FrameCostOfARequest)->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace
