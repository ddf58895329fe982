/*
 * Compares the speed of the engine's Json parser with nlohmann's on the same large text. ReadReply
 * holds the loop and takes the parser as a function, so both runs differ in that call alone.
 */
#include "engine/base/Json.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

/// About a megabyte, shaped like a reply that carries balancing tables.
std::string LargeReply() {
    Json rows;
    for (int i = 0; i < 5000; ++i) {
        // The values vary by row: row 31 has level 1, weight 7.85 and amount 310.
        rows.Append(Json::Object{{"id", "item_" + std::to_string(i)},
                                 {"name_key", "inventory.item.cushion_velvet.name"},
                                 {"min_client_version", "1.4.0"},
                                 {"weight", i * 0.25 + 0.1},
                                 {"level", i % 30},
                                 {"enabled", true},
                                 {"tags", Json::Array{"cosy", "indoor", "soft"}},
                                 {"cost", Json::Object{{"currency", "Soft"}, {"amount", i * 10}}}});
    }
    return Json(Json::Object{{"balancing_data", rows}}).Dump();
}

void ReadReply(benchmark::State& state, void (*read)(const std::string&)) {
    // Built before the loop, so only parsing is timed.
    const auto text = LargeReply();
    for (auto _ : state) {
        read(text);
    }
    // Total bytes over all iterations, from which the library reports bytes per second.
    state.SetBytesProcessed(state.iterations() * std::ssize(text));
}

// DoNotOptimize keeps the compiler from dropping a parse whose result is unused.
BENCHMARK_CAPTURE(ReadReply, Json, [](const std::string& text) { benchmark::DoNotOptimize(Json::Parse(text)); });
// ordered_json keeps members in the order of the text, where plain nlohmann::json sorts them by
// key.
BENCHMARK_CAPTURE(ReadReply, Nlohmann,
                  [](const std::string& text) { benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text)); });

}  // namespace
