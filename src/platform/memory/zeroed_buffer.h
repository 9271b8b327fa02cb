// Zeroed byte buffers for rasters. A large buffer (from kLargeBufferBytes) comes straight from
// the system, in the kernel's large pages where it gives them, so that its first touch costs a
// few page faults instead of one per 4 KiB; and a large buffer given back is kept for the next
// request of the same size, which then gets pages already mapped instead of fresh ones (a
// design opened again, a picture imported at the size of the last one).
#pragma once

#include <cstddef>
#include <cstdint>

// From 2 MiB: the rasters of a picture of 0.13 megapixels on (4 x 4 tiles a pixel) are large.
constexpr size_t kLargeBufferBytes = size_t(2) << 20;
// How many large buffers are kept at most: the two rasters of one design.
constexpr int kKeptLargeBuffers = 2;

// An owned, zeroed buffer of a fixed size; empty when made with 0 bytes or without memory.
class ZeroedBuffer {
  public:
    ZeroedBuffer() = default;
    explicit ZeroedBuffer(size_t bytes);
    ~ZeroedBuffer() { Release(); }
    ZeroedBuffer(ZeroedBuffer&& other) noexcept;
    ZeroedBuffer& operator=(ZeroedBuffer&& other) noexcept;
    ZeroedBuffer(const ZeroedBuffer&) = delete;
    ZeroedBuffer& operator=(const ZeroedBuffer&) = delete;

    uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    explicit operator bool() const { return data_ != nullptr; }
    // Gives the buffer back (a large one is kept for reuse); the buffer becomes empty.
    void Release();

  private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

// Frees every large buffer kept for reuse.
void ReleaseKeptBuffers();
// The bytes kept for reuse now.
size_t KeptBufferBytes();
