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

std::atomic<std::size_t> s_all = 0;
thread_local std::size_t s_mine = 0;

}  // namespace

std::size_t AllocationCount() {
    return s_mine;
}

std::optional<std::size_t> OtherThreadsAllocations() {
    return s_all.load(std::memory_order_relaxed) - s_mine;
}

// The array and non-throwing forms go through these.
void* operator new(std::size_t size) {
    s_all.fetch_add(1, std::memory_order_relaxed);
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
