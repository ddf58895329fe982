/*
 * Sums the growth of the allocation count across each frame step alone, leaving out allocations
 * made between rounds.
 */
#include "Allocations.h"

#include <benchmark/benchmark.h>

#include "engine/scene/Frame.h"

std::size_t StepFramesCountingAllocations(benchmark::State& state) {
    std::size_t allocations = 0;
    for ([[maybe_unused]] auto _ : state) {
        const std::size_t before = AllocationCount();
        Frame::Step(false);
        allocations += AllocationCount() - before;
    }
    return allocations;
}
