#pragma once

#include <cstddef>
#include <optional>

/// How often this thread has called `new` so far; 0 under AddressSanitizer, which counts allocations its own way.
std::size_t AllocationCount();

/// How often the threads other than this one have called `new` so far, which says how much work a server did for a
/// request without timing it. None under AddressSanitizer.
std::optional<std::size_t> OtherThreadsAllocations();
