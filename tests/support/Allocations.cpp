#include "support/Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef VELMORA_COUNTS_ALLOCATIONS
#define VELMORA_COUNTS_ALLOCATIONS 1
#endif

#if VELMORA_COUNTS_ALLOCATIONS

namespace {

// Each thread counts on a line of memory of its own, which only it writes: one count that every thread added to would
// make the threads of a benchmark's many clients and its server wait on each other at each allocation. A thread takes
// the next of these lines at its first allocation and keeps it; past the last, threads share them.
struct alignas(64) Line {
    std::atomic<std::size_t> count = 0;
};
constexpr std::size_t Lines = 1024;
Line s_lines[Lines];
std::atomic<std::size_t> s_linesTaken = 0;
thread_local Line* s_line = nullptr;
thread_local std::size_t s_mine = 0;

}  // namespace

std::size_t AllocationCount() {
    return s_mine;
}

std::optional<std::size_t> OtherThreadsAllocations() {
    std::size_t all = 0;
    for (const Line& line : s_lines) all += line.count.load(std::memory_order_relaxed);
    return all - s_mine;
}

// The array and non-throwing forms go through these.
void* operator new(std::size_t size) {
    if (!s_line) s_line = &s_lines[s_linesTaken.fetch_add(1, std::memory_order_relaxed) % Lines];
    s_line->count.fetch_add(1, std::memory_order_relaxed);
    ++s_mine;
    if (void* memory = std::malloc(size > 0 ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

#else

std::size_t AllocationCount() {
    return 0;
}

std::optional<std::size_t> OtherThreadsAllocations() {
    return std::nullopt;
}

#endif
