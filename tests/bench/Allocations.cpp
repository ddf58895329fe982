#include "Allocations.h"

#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "engine/scene/Frame.h"

namespace {

thread_local std::size_t s_count = 0;

}  // namespace

std::size_t AllocationCount() {
    return s_count;
}

std::size_t StepFramesCountingAllocations(benchmark::State& state) {
    std::size_t allocations = 0;
    for ([[maybe_unused]] auto _ : state) {
        const std::size_t before = AllocationCount();
        Frame::Step(false);
        allocations += AllocationCount() - before;
    }
    return allocations;
}

// The array and non-throwing forms go through these.
void* operator new(std::size_t size) {
    ++s_count;
    if (void* memory = std::malloc(size > 0 ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
