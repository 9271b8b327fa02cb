#include "imaging_test_support.h"
#include "platform/imaging/nearest_colour.h"

#include <gtest/gtest.h>

#include <vector>

using namespace imaging_test;

namespace {

// Pixels that probe the lookup where it can go wrong: both ends and both sides of every cell
// boundary of each channel, a coarse grid of the whole cube, and scattered colours.
RgbImage ProbeColours() {
    std::vector<uint8_t> edges;
    for (int v = 0; v < 256; v += 8) {
        edges.push_back(uint8_t(v));
        edges.push_back(uint8_t(v + 7));
    }
    std::vector<uint8_t> pixels;
    for (uint8_t r : edges)
        for (uint8_t g : edges)
            for (int b = 0; b < 256; b += 5) pixels.insert(pixels.end(), {r, g, uint8_t(b)});
    for (int r = 0; r < 256; r += 9)
        for (int g = 0; g < 256; g += 9)
            for (int b = 0; b < 256; b += 9)
                pixels.insert(pixels.end(), {uint8_t(r), uint8_t(g), uint8_t(b)});
    const RgbImage scattered = Scrambled(200, 100);
    pixels.insert(pixels.end(), scattered.pixels.begin(), scattered.pixels.end());
    RgbImage image(int(pixels.size() / 3), 1);
    image.pixels = pixels;
    return image;
}

std::vector<RgbColour> RandomPalette(int count, uint32_t seed) {
    std::vector<RgbColour> palette;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        palette.push_back({uint8_t(seed >> 24), uint8_t(seed >> 16), uint8_t(seed >> 8)});
    }
    return palette;
}

// The lookup answers exactly as every colour tried in turn, ties (equal distances, repeated
// colours) going to the lowest index, for palettes of every shape.
TEST(NearestColour, LookupEqualsThePlainSearch) {
    struct Case {
        const char* name;
        std::vector<RgbColour> palette;
    };
    std::vector<RgbColour> repeated = RandomPalette(40, 7);
    repeated.insert(repeated.end(), repeated.begin(), repeated.end());  // each colour twice
    std::vector<RgbColour> ties;  // pairs two apart: the value between them is a tie
    for (int v = 1; v < 255; v += 16) {
        ties.push_back({uint8_t(v - 1), uint8_t(v), uint8_t(255 - v)});
        ties.push_back({uint8_t(v + 1), uint8_t(v), uint8_t(255 - v)});
    }
    std::vector<RgbColour> cellCorners;  // colours on cell boundaries
    for (int v = 0; v < 256; v += 40)
        cellCorners.push_back({uint8_t(v & ~7), uint8_t((v + 7) | 7), uint8_t(v)});
    std::vector<RgbColour> greys;
    for (int v = 0; v < 256; v += 17) greys.push_back({uint8_t(v), uint8_t(v), uint8_t(v)});
    const Case cases[] = {
        {"one colour", {{120, 7, 250}}},
        {"two", {{0, 0, 0}, {255, 255, 255}}},
        {"17 random", RandomPalette(17, 1)},
        {"256 random", RandomPalette(256, 2)},
        {"repeated", repeated},
        {"ties", ties},
        {"cell corners", cellCorners},
        {"greys", greys},
        {"256 alike", std::vector<RgbColour>(256, RgbColour{9, 9, 9})},
    };
    const RgbImage probe = ProbeColours();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int count = int(c.palette.size());
        const std::vector<uint8_t> plain =
            NearestColourIndicesPlain(probe.View(), c.palette.data(), count);
        const std::vector<uint8_t> fast =
            NearestColourIndices(probe.View(), c.palette.data(), count);
        ASSERT_EQ(fast.size(), probe.pixels.size() / 3);
        size_t differing = 0;
        for (size_t i = 0; i < fast.size(); ++i) differing += fast[i] != plain[i];
        EXPECT_EQ(differing, 0u);
    }
}

// The plain search is what "nearest" means: the smallest squared distance, the lowest index
// on a tie.
TEST(NearestColour, PlainSearchTakesTheClosestAndTheLowestIndexOnATie) {
    const std::vector<RgbColour> palette = {{100, 0, 0}, {0, 100, 0},   {102, 0, 0},
                                            {100, 0, 0}, {70, 36, 151}, {75, 34, 25}};
    struct Case {
        RgbColour pixel;
        uint8_t nearest;
    };
    const Case cases[] = {
        {{101, 0, 0}, 0},    // as far from 0 as from 2: the lower index
        {{100, 0, 0}, 0},    // equal to 0 and to 3
        {{103, 1, 0}, 2},    // nearer 2
        {{0, 60, 0}, 1},     // nearer 1
        {{72, 40, 140}, 4},  // the blue, not the brown
        {{80, 30, 40}, 5},
    };
    RgbImage image(int(std::size(cases)), 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        image.pixels[3 * i] = cases[i].pixel.red;
        image.pixels[3 * i + 1] = cases[i].pixel.green;
        image.pixels[3 * i + 2] = cases[i].pixel.blue;
    }
    for (const auto& indices :
         {NearestColourIndicesPlain(image.View(), palette.data(), int(palette.size())),
          NearestColourIndices(image.View(), palette.data(), int(palette.size()))}) {
        for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(indices[i], cases[i].nearest) << i;
    }
}

TEST(NearestColour, NoColourGivesIndexZero) {
    const RgbImage image = Scrambled(4, 2);
    EXPECT_EQ(NearestColourIndices(image.View(), nullptr, 0), std::vector<uint8_t>(8, 0));
    EXPECT_TRUE(NearestColourIndices(RgbImageView{}, nullptr, 0).empty());
}

}  // namespace
