#include <benchmark/benchmark.h>

#include "game/balancing/BalancingData.h"
#include "support/BakedBalancing.h"

namespace {

/// The game's own tables, with every row there so many times.
void LoadBalancingTables(benchmark::State& state) {
    Json message;
    for (const auto& [name, rows] : BakedBalancing::Messages()["balancing_data"].Members()) {
        Json::Array copies;
        for (int copy = 0; copy < state.range(); ++copy) {
            copies.insert(copies.end(), rows.Elements().begin(), rows.Elements().end());
        }
        message[name] = std::move(copies);
    }
    BalancingData tables;
    for (auto _ : state) tables.Load(message);
    state.SetComplexityN(state.range());
}
BENCHMARK(LoadBalancingTables)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();

/// What a start costs: the cached text becomes tables.
void ParseAndLoadBalancingTables(benchmark::State& state) {
    const std::string text = BakedBalancing::Messages()["balancing_data"].Dump();
    for (auto _ : state) BalancingData().Load(Json::Parse(text));
}
BENCHMARK(ParseAndLoadBalancingTables)->Unit(benchmark::kMillisecond);

}  // namespace
