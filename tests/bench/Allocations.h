#pragma once

#include <cstddef>

#include "support/Allocations.h"

namespace benchmark {
class State;
}

/// Steps one frame, without drawing, for each round of the benchmark; how many allocations those frames made in all.
std::size_t StepFramesCountingAllocations(benchmark::State& state);
