// The heap kept whole while a long run of like steps allocates and frees the same large blocks.
//
// The C library gives the top of its heap back to the system as soon as more than its trim
// threshold lies free there, and serves blocks above its mmap threshold as mappings of their
// own. A step that takes a few large blocks and frees them again (the PDF engine's buffers of
// every page it writes) then grows the heap, touches fresh pages and shrinks it again each
// time: a third of a page's time went to the system calls and page faults. While a KeptHeap
// lives, blocks up to kKeptHeapBlockBytes come from the heap and up to kKeptHeapTopBytes of
// free heap is kept, so the next step gets the pages the last one had.
#pragma once

#include <cstddef>

constexpr size_t kKeptHeapBlockBytes = size_t(32) << 20;
constexpr size_t kKeptHeapTopBytes = size_t(64) << 20;

class KeptHeap {
  public:
    KeptHeap();
    // Gives the free heap back and sets the thresholds the library's own adjustment reaches
    // once blocks of kAfterBlockBytes were freed (as it does in the first step of such a run).
    ~KeptHeap();
    KeptHeap(const KeptHeap&) = delete;
    KeptHeap& operator=(const KeptHeap&) = delete;

    static constexpr size_t kAfterBlockBytes = size_t(16) << 20;
};
