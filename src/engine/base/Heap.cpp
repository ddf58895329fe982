#include "engine/base/Heap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdlib>

void PrepareHeap() {
#ifdef __GLIBC__
    constexpr int HugePage = 2 << 20;
    // Only address space: a page takes memory when it is first used.
    constexpr int Reserve = 192 * HugePage;

    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 2 * Reserve);
    if (void* heap = std::aligned_alloc(HugePage, Reserve)) {
        madvise(heap, Reserve, MADV_HUGEPAGE);
        std::free(heap);
    }
#endif
}

void TrimHeap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
