/*
 * With glibc, sets malloc's mmap and trim thresholds for the object's lifetime, then sets the
 * later values and trims the free heap; elsewhere it does nothing.
 */
#include "platform/memory/kept_heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Elsewhere the library's allocator is left as it is.
#if defined(__GLIBC__)

KeptHeap::KeptHeap() {
    mallopt(M_MMAP_THRESHOLD, int(kKeptHeapBlockBytes));
    mallopt(M_TRIM_THRESHOLD, int(kKeptHeapTopBytes));
}

KeptHeap::~KeptHeap() {
    mallopt(M_MMAP_THRESHOLD, int(kAfterBlockBytes));
    mallopt(M_TRIM_THRESHOLD, int(2 * kAfterBlockBytes));
    malloc_trim(0);
}

#else

KeptHeap::KeptHeap() = default;
KeptHeap::~KeptHeap() = default;

#endif
