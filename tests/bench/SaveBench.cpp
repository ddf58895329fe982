#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/base/Format.h"
#include "lib/storage/KeyValueSave.h"
#include "lib/storage/data/KVSChunk.h"
#include "lib/storage/data/KVSSerializer.h"
#include "lib/storage/io/KeyValueSaveFileStream.h"

namespace {

using namespace Ombrel::Core::KVS;

/// Every key and value is as long at every size, so that the figures per key compare the same work: numbers written
/// as they come made the keys of 100,000 eight percent longer to encode than those of 1,000. The keys come out of
/// order, as they do in play, stepping through them by a stride that shares no factor with the sizes.
KVSDictionary Profile(int64_t keys) {
    KVSDictionary profile;
    for (int64_t step = 0; step < keys; ++step) {
        const auto i = static_cast<int>(step * 7919 % keys);
        const auto key = Format("vosk:photo_node:pre_convo_seen:{0:D6}", i);
        i % 2 == 0 ? profile.SetInt(key, 1'000'000 + i) : profile.SetString(key, Format("chapter_{0:D6}", i));
    }
    return profile;
}

/// The time of one key, which a linear encoder keeps at every size.
void CountKeys(benchmark::State& state) {
    state.counters["per_key"] =
        benchmark::Counter(static_cast<double>(state.range()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void FillProfile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Profile(state.range()));
}
BENCHMARK(FillProfile)->Arg(1000)->Arg(10'000)->Arg(100'000);

/// Laid out as a save does before it encodes.
void EncodeProfile(benchmark::State& state) {
    auto profile = Profile(state.range());
    profile.LayOut();
    for (auto _ : state) benchmark::DoNotOptimize(Data::KVSSerializer::Serialize(profile));
    CountKeys(state);
}
BENCHMARK(EncodeProfile)->Arg(1000)->Arg(10'000)->Arg(100'000);

/// The whole of it: the layout, the walk for modifications and the encoding.
void ChunkToBytes(benchmark::State& state) {
    Data::KVSChunk chunk;
    chunk.Data() = Profile(state.range());
    for (auto _ : state) benchmark::DoNotOptimize(chunk.ToBytes(true));
    CountKeys(state);
}
BENCHMARK(ChunkToBytes)->Arg(1000)->Arg(100'000);

void DecodeProfile(benchmark::State& state) {
    const auto bytes = Data::KVSSerializer::Serialize(Profile(state.range()));
    for (auto _ : state) benchmark::DoNotOptimize(Data::KVSSerializer::Deserialize(bytes));
    CountKeys(state);
}
BENCHMARK(DecodeProfile)->Arg(1000)->Arg(10'000)->Arg(100'000);

void WholeSave(benchmark::State& state) {
    const Files::TemporaryFolder folder;
    KeyValueSave save(std::make_unique<IO::KeyValueSaveFileStream>("Bench", folder.GetPath()));
    save.Chunk() = Profile(1000);
    for (auto _ : state) {
        save.SetInt("turn", save.GetInt("turn") + 1);
        save.Save();
    }
}
BENCHMARK(WholeSave)->UseRealTime();

/// The least that makes the same bytes durable: write, flush, rename, and flush the folder that holds the new name.
void BareDurableWrite(benchmark::State& state) {
    const Files::TemporaryFolder folder;
    const auto bytes = Data::KVSSerializer::Serialize(Profile(1000));
    const int directory = open(folder.GetPath().c_str(), O_RDONLY);
    for (auto _ : state) {
        const int file = openat(directory, "staging", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        benchmark::DoNotOptimize(write(file, bytes.data(), bytes.size()));
        fsync(file);
        close(file);
        renameat(directory, "staging", directory, "file");
        fsync(directory);
    }
    close(directory);
}
BENCHMARK(BareDurableWrite)->UseRealTime();

}  // namespace
