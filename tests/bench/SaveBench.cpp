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

KVSDictionary Profile(int64_t keys) {
    KVSDictionary profile;
    for (int i = 0; i < keys; ++i) {
        const auto key = Format("vosk:photo_node:pre_convo_seen:{0}", i);
        i % 2 == 0 ? profile.SetInt(key, i) : profile.SetString(key, Format("chapter_{0}", i));
    }
    return profile;
}

/// Keys come out of order, as they do in play.
void FillProfile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Profile(state.range()));
}
BENCHMARK(FillProfile)->Arg(1000)->Arg(10'000)->Arg(100'000);

/// Laid out as a save does before it encodes.
void EncodeProfile(benchmark::State& state) {
    auto profile = Profile(state.range());
    profile.LayOut();
    for (auto _ : state) benchmark::DoNotOptimize(Data::KVSSerializer::Serialize(profile));
}
BENCHMARK(EncodeProfile)->Arg(1000)->Arg(10'000)->Arg(100'000);

/// The whole of it: the layout, the walk for modifications and the encoding.
void ChunkToBytes(benchmark::State& state) {
    Data::KVSChunk chunk;
    chunk.Data() = Profile(state.range());
    for (auto _ : state) benchmark::DoNotOptimize(chunk.ToBytes(true));
}
BENCHMARK(ChunkToBytes)->Arg(1000)->Arg(100'000);

void DecodeProfile(benchmark::State& state) {
    const auto bytes = Data::KVSSerializer::Serialize(Profile(state.range()));
    for (auto _ : state) benchmark::DoNotOptimize(Data::KVSSerializer::Deserialize(bytes));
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
