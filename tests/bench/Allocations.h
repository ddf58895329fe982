#pragma once

#include <cstddef>

namespace benchmark {
class State;
}

/// How often this thread has called `new` so far.
std::size_t AllocationCount();

/// Steps one frame, without drawing, for each round of the benchmark; how many allocations those frames made in all.
std::size_t StepFramesCountingAllocations(benchmark::State& state);
