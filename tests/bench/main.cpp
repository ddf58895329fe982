/*
 * Runs the registered benchmarks offscreen, unless the environment already names a video driver,
 * with their data in a temporary folder.
 */
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "engine/base/Console.h"
#include "engine/base/Files.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Console::SetPrintThreshold(Console::Severity::Error);
    const Files::TemporaryFolder neverThePlayers;
    Files::SetDataFolder(neverThePlayers.GetPath());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
