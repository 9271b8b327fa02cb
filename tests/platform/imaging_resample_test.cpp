#include "imaging_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace imaging_test;

namespace {

// At the same size nothing moves or changes.
TEST(Resize, SameSizeGivesThePixelsBack) {
    const RgbImage source = Scrambled(9, 7);
    EXPECT_EQ(ResizeBicubic(source.View(), 9, 7).pixels, source.pixels);
}

// A flat picture stays flat at any size, growing or shrinking, on either axis.
TEST(Resize, FlatPictureStaysFlat) {
    const RgbImage source = Filled(12, 8, {17, 130, 251});
    const std::pair<int, int> sizes[] = {{1, 1}, {5, 3}, {12, 30}, {47, 8}, {100, 70}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        EXPECT_EQ(ResizeBicubic(source.View(), w, h).pixels, Filled(w, h, {17, 130, 251}).pixels);
    }
}

// The cubic follows a straight ramp exactly between the edges: a wrong centre (half a pixel
// off) or unnormalised weights show as a slope or an offset.
TEST(Resize, RampStaysStraightWhenEnlarged) {
    RgbImage ramp(16, 1);
    for (int x = 0; x < 16; ++x) ramp.PixelAt(x, 0)[0] = uint8_t(16 * x);
    const RgbImage big = ResizeBicubic(ramp.View(), 32, 1);
    ASSERT_EQ(big.width, 32);
    // Target pixel t samples source position (t + 0.5) / 2 - 0.5.
    for (int t = 4; t < 28; ++t) {
        const double expected = 16.0 * ((t + 0.5) / 2.0 - 0.5);
        EXPECT_NEAR(big.PixelAt(t, 0)[0], expected, 0.51) << t;
    }
}

// Shrinking averages every source pixel: one-pixel stripes become their mean grey.
TEST(Resize, ShrinkingAveragesFineDetail) {
    RgbImage stripes(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (x % 2 == 0) std::fill_n(stripes.PixelAt(x, y), 3, uint8_t(255));
    const RgbImage small = ResizeBicubic(stripes.View(), 10, 10);
    for (int x = 1; x < 9; ++x) EXPECT_NEAR(small.PixelAt(x, 5)[1], 128, 8) << x;
}

TEST(Resize, EmptyInputsGiveNothing) {
    const RgbImage source = Scrambled(3, 3);
    uint8_t target[27];
    EXPECT_TRUE(ResizeBicubic(RgbImageView{}, 4, 4).IsEmpty());
    EXPECT_TRUE(ResizeBicubic(source.View(), 0, 4).IsEmpty());
    EXPECT_FALSE(ResizeBicubicInto(source.View(), nullptr, 3, 3));
    EXPECT_TRUE(ResizeBicubicInto(source.View(), target, 3, 3));
    EXPECT_TRUE(std::equal(target, target + 27, source.pixels.begin()));
}

RgbImage FromRows(int w, int h, std::initializer_list<uint8_t> reds) {
    RgbImage image(w, h);
    int i = 0;
    for (uint8_t r : reds) {
        image.pixels[size_t(i) * 3] = r;
        image.pixels[size_t(i) * 3 + 1] = uint8_t(r + 100);
        image.pixels[size_t(i) * 3 + 2] = uint8_t(255 - r);
        ++i;
    }
    return image;
}

// Turns are clockwise as the picture is shown (top row first), taken modulo 4.
TEST(Rotate, QuarterTurnsGoClockwise) {
    // 1 2 3
    // 4 5 6
    const RgbImage source = FromRows(3, 2, {1, 2, 3, 4, 5, 6});
    struct Case {
        int turns;
        RgbImage expected;
    };
    const Case cases[] = {
        {0, source},
        {1, FromRows(2, 3, {4, 1, 5, 2, 6, 3})},
        {2, FromRows(3, 2, {6, 5, 4, 3, 2, 1})},
        {3, FromRows(2, 3, {3, 6, 2, 5, 1, 4})},
        {-1, FromRows(2, 3, {3, 6, 2, 5, 1, 4})},
        {5, FromRows(2, 3, {4, 1, 5, 2, 6, 3})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turns);
        const RgbImage turned = RotateQuarterTurns(source.View(), c.turns);
        EXPECT_EQ(turned.width, c.expected.width);
        EXPECT_EQ(turned.height, c.expected.height);
        EXPECT_EQ(turned.pixels, c.expected.pixels);
    }
}

// Four quarter turns, one at a time, give the picture back; so do two half turns and a
// quarter turn undone by three more, on a square and on an oblong picture.
TEST(Rotate, TurnsComposeToTheIdentity) {
    for (const RgbImage& source : {Scrambled(16, 16), Scrambled(7, 4)}) {
        RgbImage image = source;
        for (int k = 0; k < 4; ++k) image = RotateQuarterTurns(image.View(), 1);
        EXPECT_EQ(image.pixels, source.pixels);
        EXPECT_EQ(RotateQuarterTurns(RotateQuarterTurns(source.View(), 2).View(), 2).pixels,
                  source.pixels);
        EXPECT_EQ(RotateQuarterTurns(RotateQuarterTurns(source.View(), 1).View(), 3).pixels,
                  source.pixels);
    }
}

}  // namespace
