/*
 * Hands out zeroed buffers: small ones from calloc, large ones from anonymous mappings or from a
 * process-wide list of large buffers given back earlier. The list holds at most kKeptLargeBuffers
 * entries and is guarded by one mutex, because buffers are made and released on several threads. A
 * ZeroedBuffer's size alone decides, both on allocation and in Release, which path it took, so the
 * two thresholds must stay the same. ReleaseKeptBuffers empties the list.
 */
#include "platform/memory/zeroed_buffer.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// A kept buffer and the exact byte count it was mapped with, needed both to match requests and to
// unmap it.
struct Kept {
    uint8_t* data;
    size_t size;
};

// Rasters are made on worker threads too: the kept buffers are shared under a lock.
std::mutex& KeptLock() {
    static std::mutex lock;
    return lock;
}

std::vector<Kept>& KeptList() {
    static std::vector<Kept> kept;
    return kept;
}

// Fresh anonymous mappings are already zero, so no memset is needed here; failure gives nullptr.
uint8_t* MapZeroed(size_t bytes) {
#if defined(__linux__)
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
#if defined(MADV_HUGEPAGE)
    // Advice only: without large pages the buffer is as good, its first touch slower.
    madvise(p, bytes, MADV_HUGEPAGE);
#endif
    return static_cast<uint8_t*>(p);
#else
    return static_cast<uint8_t*>(std::calloc(bytes, 1));
#endif
}

void Unmap(uint8_t* data, size_t bytes) {
#if defined(__linux__)
    munmap(data, bytes);
#else
    (void)bytes;
    std::free(data);
#endif
}

// Only a buffer of exactly the same size is reused, since the list holds few entries; a reused one
// is cleared because it still holds its last owner's bytes.
uint8_t* TakeLarge(size_t bytes) {
    {
        std::lock_guard<std::mutex> hold(KeptLock());
        std::vector<Kept>& kept = KeptList();
        for (size_t i = 0; i < kept.size(); ++i) {
            if (kept[i].size != bytes) continue;
            uint8_t* data = kept[i].data;
            kept.erase(kept.begin() + std::ptrdiff_t(i));
            std::memset(data, 0, bytes);
            return data;
        }
    }
    // The lock is released before mapping, so other threads do not wait on the system call.
    return MapZeroed(bytes);
}

void GiveBackLarge(uint8_t* data, size_t bytes) {
    Kept dropped{nullptr, 0};
    {
        std::lock_guard<std::mutex> hold(KeptLock());
        std::vector<Kept>& kept = KeptList();
        // When the list is full, the oldest entry is dropped to make room for the newest.
        if (int(kept.size()) >= kKeptLargeBuffers) {
            dropped = kept.front();
            kept.erase(kept.begin());
        }
        kept.push_back({data, bytes});
    }
    // Unmapping happens outside the lock for the same reason as mapping.
    if (dropped.data) Unmap(dropped.data, dropped.size);
}

}  // namespace

ZeroedBuffer::ZeroedBuffer(size_t bytes) {
    if (bytes == 0) return;
    // Example: 2 MiB exactly takes the large path, one byte less takes calloc.
    data_ = bytes >= kLargeBufferBytes ? TakeLarge(bytes)
                                       : static_cast<uint8_t*>(std::calloc(bytes, 1));
    // On failure the size stays 0, so the buffer tests false and Release does nothing.
    if (data_) size_ = bytes;
}

ZeroedBuffer::ZeroedBuffer(ZeroedBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

ZeroedBuffer& ZeroedBuffer::operator=(ZeroedBuffer&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void ZeroedBuffer::Release() {
    if (!data_) return;
    // The test must match the constructor's, or a calloc block would be unmapped or a mapping
    // freed.
    if (size_ >= kLargeBufferBytes)
        GiveBackLarge(data_, size_);
    else
        std::free(data_);
    data_ = nullptr;
    size_ = 0;
}

void ReleaseKeptBuffers() {
    std::vector<Kept> stale;
    {
        std::lock_guard<std::mutex> hold(KeptLock());
        // The list is swapped out under the lock and unmapped afterwards, leaving the shared list
        // empty.
        stale.swap(KeptList());
    }
    for (const Kept& k : stale) Unmap(k.data, k.size);
}

size_t KeptBufferBytes() {
    std::lock_guard<std::mutex> hold(KeptLock());
    size_t bytes = 0;
    for (const Kept& k : KeptList()) bytes += k.size;
    return bytes;
}
