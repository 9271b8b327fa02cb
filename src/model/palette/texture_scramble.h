// The scrambling of stored texture images: each pixel's three colour bytes (in the order the
// pixel is read) are turned by bit rotations and XOR masks of their own. Scrambling and
// unscrambling are exact inverses, for every byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The six constants of the stored texture sets, the same for the tools that make them and for
// the program that reads them: one XOR mask and one rotation count (1 to 7) per byte.
struct TextureScrambleConstants {
    std::array<uint8_t, 3> masks;
    std::array<unsigned, 3> rotations;
};
constexpr TextureScrambleConstants kTextureScramble = {{0x5A, 0xC3, 0x96}, {3, 5, 2}};

// Every bit one place lower, bit 0 to bit 7.
constexpr uint8_t RotateByteRight(uint8_t b) {
    return uint8_t(b >> 1 | b << 7);
}
// Every bit one place higher, bit 7 to bit 0.
constexpr uint8_t RotateByteLeft(uint8_t b) {
    return uint8_t(b << 1 | b >> 7);
}
// The rotations applied n times (n = 0 leaves the byte; 8 turns it back to itself).
constexpr uint8_t RotateByteRightBy(uint8_t b, unsigned n) {
    n %= 8;
    return n == 0 ? b : uint8_t(b >> n | b << (8 - n));
}
constexpr uint8_t RotateByteLeftBy(uint8_t b, unsigned n) {
    n %= 8;
    return n == 0 ? b : uint8_t(b << n | b >> (8 - n));
}

// One pixel of three bytes, in place. Unscrambling: first byte XOR then rotated right, second
// XOR then rotated left, third rotated right then XOR; scrambling undoes each in reverse.
void ScrambleTexturePixel(uint8_t* pixel);
void UnscrambleTexturePixel(uint8_t* pixel);

// Every pixel of an RGB buffer of pixelCount pixels, in place.
void ScrambleTexturePixels(uint8_t* pixels, size_t pixelCount);
void UnscrambleTexturePixels(uint8_t* pixels, size_t pixelCount);
