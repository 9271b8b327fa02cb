#include "model/palette/texture_scramble.h"
#include "platform/imaging/imaging.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

// The rotations by n equal n single rotations, for every byte and n = 0 .. 8.
TEST(TextureScramble, RotationsByNRepeatTheSingleRotation) {
    EXPECT_EQ(RotateByteRight(0x01), 0x80);
    EXPECT_EQ(RotateByteRight(0xB1), 0xD8);
    EXPECT_EQ(RotateByteLeft(0x80), 0x01);
    EXPECT_EQ(RotateByteLeft(0xB1), 0x63);
    for (int b = 0; b < 256; ++b) {
        uint8_t right = uint8_t(b);
        uint8_t left = uint8_t(b);
        for (unsigned n = 0; n <= 8; ++n) {
            ASSERT_EQ(RotateByteRightBy(uint8_t(b), n), right) << b << " right by " << n;
            ASSERT_EQ(RotateByteLeftBy(uint8_t(b), n), left) << b << " left by " << n;
            right = RotateByteRight(right);
            left = RotateByteLeft(left);
        }
        EXPECT_EQ(right, RotateByteRight(uint8_t(b)));  // nine single turns are one
    }
}

// Each byte of a pixel, alone at any value, comes back from scramble then unscramble, and
// scrambling maps the 256 values onto 256 others.
TEST(TextureScramble, UnscrambleUndoesScrambleForEveryByte) {
    for (int position = 0; position < 3; ++position) {
        std::set<int> scrambled;
        for (int v = 0; v < 256; ++v) {
            uint8_t pixel[3] = {17, 99, 230};
            pixel[position] = uint8_t(v);
            uint8_t copy[3] = {pixel[0], pixel[1], pixel[2]};
            ScrambleTexturePixel(copy);
            scrambled.insert(copy[position]);
            UnscrambleTexturePixel(copy);
            ASSERT_EQ(std::vector<uint8_t>(copy, copy + 3), std::vector<uint8_t>(pixel, pixel + 3))
                << "byte " << position << " value " << v;
        }
        EXPECT_EQ(scrambled.size(), 256u);
    }
}

// The stored texture sets are made with these constants and this order of steps: a black
// pixel unscrambles to the masks turned (first, second) or the mask itself (third).
TEST(TextureScramble, UnscrambleOfTheStoredForm) {
    uint8_t pixel[3] = {0, 0, 0};
    UnscrambleTexturePixel(pixel);
    EXPECT_EQ(pixel[0], 0x4B);  // 0x5A rotated right by 3
    EXPECT_EQ(pixel[1], 0x78);  // 0xC3 rotated left by 5
    EXPECT_EQ(pixel[2], 0x96);  // 0 rotated, then 0x96
    for (unsigned n : kTextureScramble.rotations) {
        EXPECT_GE(n, 1u);
        EXPECT_LE(n, 7u);
    }
}

// A picture scrambled, stored as a 24-bit BMP, read back and unscrambled is the picture.
TEST(TextureScramble, ScrambledBmpRoundTripIsExact) {
    RgbImage picture(23, 17);
    for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = uint8_t(i * 73 + i / 7);
    RgbImage stored = picture;
    ScrambleTexturePixels(stored.pixels.data(), size_t(23 * 17));
    ASSERT_NE(stored.pixels, picture.pixels);
    QTemporaryDir dir;
    const QString path = dir.filePath("1.bmp");
    ASSERT_TRUE(WriteBmp24File(path, stored.View()));
    PictureReadResult back = ReadPictureFile(path);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back.image.pixels, stored.pixels);
    UnscrambleTexturePixels(back.image.pixels.data(), size_t(23 * 17));
    EXPECT_EQ(back.image.pixels, picture.pixels);
}

}  // namespace
