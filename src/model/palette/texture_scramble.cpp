// The scrambling of stored texture images.
#include "model/palette/texture_scramble.h"

namespace {

constexpr const std::array<uint8_t, 3>& kMask = kTextureScramble.masks;
constexpr const std::array<unsigned, 3>& kTurns = kTextureScramble.rotations;

}  // namespace

void ScrambleTexturePixel(uint8_t* p) {
    p[0] = uint8_t(RotateByteLeftBy(p[0], kTurns[0]) ^ kMask[0]);
    p[1] = uint8_t(RotateByteRightBy(p[1], kTurns[1]) ^ kMask[1]);
    // The third byte is masked before it is turned, so its rotation acts on the masked value;
    // changing this order without changing UnscrambleTexturePixel to match breaks the round trip.
    p[2] = RotateByteLeftBy(uint8_t(p[2] ^ kMask[2]), kTurns[2]);
}

void UnscrambleTexturePixel(uint8_t* p) {
    p[0] = RotateByteRightBy(uint8_t(p[0] ^ kMask[0]), kTurns[0]);
    p[1] = RotateByteLeftBy(uint8_t(p[1] ^ kMask[1]), kTurns[1]);
    p[2] = uint8_t(RotateByteRightBy(p[2], kTurns[2]) ^ kMask[2]);
}

// pixels must hold 3 x pixelCount bytes, packed with no row padding, each pixel three bytes after
// the one before; a count of 0 touches nothing.
void ScrambleTexturePixels(uint8_t* pixels, size_t pixelCount) {
    for (size_t i = 0; i < pixelCount; ++i) ScrambleTexturePixel(pixels + 3 * i);
}

void UnscrambleTexturePixels(uint8_t* pixels, size_t pixelCount) {
    for (size_t i = 0; i < pixelCount; ++i) UnscrambleTexturePixel(pixels + 3 * i);
}
