#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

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

// Players who each send a purchase, a rename and a read of their wallet, one after the other and without a pause, for
// as long as asked: arguments are the players and the seconds. The counters give the server's throughput and how long
// the players waited; a wallet that does not add up fails the run.
void ManyPlayers(benchmark::State& state) {
    const Files::TemporaryFolder folder;
    const Server::LocalServer server({.dataDir = folder.GetPath(), .admin = true});
    constexpr const char* Purchase = "app/v1/buy_missing_costs/breeding_currency";
    constexpr int Gems = 1'000'000;
    std::vector<OutsideClient> players;
    for (int player = 0; player < state.range(0); ++player) {
        players.push_back(LoggedInPlayer(server));
        players.back().Game("POST", "admin/v1/debug_wallet", {{"Premium", Gems}, {"BreedingCurrency", 0}});
    }
    const auto tickets = [](OutsideClient& player) {
        return player.Game("GET", "app/v1/wallet")["wallet"]["breeding_currency"].IntOr(-1);
    };

    using Clock = std::chrono::steady_clock;
    std::vector<std::vector<float>> waits(players.size());
    std::vector<int> bought(players.size(), 0);
    std::atomic<int> errors = 0;
    for (auto _ : state) {
        const auto end = Clock::now() + std::chrono::seconds(state.range(1));
        std::vector<std::jthread> threads;
        for (std::size_t index = 0; index < players.size(); ++index) {
            threads.emplace_back([&, index] {
                OutsideClient& player = players[index];
                for (int round = 0; Clock::now() < end; ++round) {
                    const auto start = Clock::now();
                    bool answered = false;
                    switch (round % 3) {
                        case 0:
                            answered = player.Game("POST", Purchase, {{"count", 1}}).Contains("wallet");
                            bought[index] += answered;
                            break;
                        case 1: answered = player.Game("PATCH", "app/v1/users", Profile).Contains("user"); break;
                        default: answered = player.Game("GET", "app/v1/wallet").Contains("wallet"); break;
                    }
                    waits[index].push_back(std::chrono::duration<float, std::milli>(Clock::now() - start).count());
                    errors += !answered;
                }
            });
        }
    }

    std::vector<float> all;
    for (const auto& list : waits) all.insert(all.end(), list.begin(), list.end());
    std::ranges::sort(all);
    const auto percentile = [&all](double share) {
        return all.empty() ? 0.0 : all[std::size_t(share * (all.size() - 1))];
    };
    state.counters["requests_per_s"] = static_cast<double>(all.size()) / static_cast<double>(state.range(1));
    state.counters["p50_ms"] = percentile(0.5);
    state.counters["p99_ms"] = percentile(0.99);
    state.counters["max_ms"] = percentile(1.0);
    int wrongWallets = 0;
    for (std::size_t index = 0; index < players.size(); ++index)
        wrongWallets += tickets(players[index]) != bought[index];
    if (errors > 0 || wrongWallets > 0) {
        state.SkipWithError(
            fmt::format("{} requests failed and {} wallets are wrong", errors.load(), wrongWallets).c_str());
    }
}
BENCHMARK(ManyPlayers)->Args({50, 10})->Args({1, 5})->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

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
