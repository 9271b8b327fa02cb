#include "imaging_test_support.h"
#include "platform/imaging/colour_bins.h"
#include "platform/imaging/colour_points.h"
#include "platform/imaging/lab_colour.h"
#include "platform/imaging/lab_nearest.h"
#include "platform/imaging/nearest_indices.h"
#include "platform/imaging/palette_refinement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace imaging_test;

namespace {

// Published CIE L*a*b* values of sRGB colours (D65).
TEST(LabColour, KnownColoursAndTheWayBack) {
    const struct Case {
        RgbColour rgb;
        double l, a, b;
    } cases[] = {
        {{255, 255, 255}, 100.0, 0.0, 0.0},  {{0, 0, 0}, 0.0, 0.0, 0.0},
        {{255, 0, 0}, 53.24, 80.09, 67.20},  {{0, 255, 0}, 87.73, -86.18, 83.18},
        {{0, 0, 255}, 32.30, 79.19, -107.86}, {{128, 128, 128}, 53.59, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.rgb.red) << "," << int(c.rgb.green) << ","
                                        << int(c.rgb.blue));
        const LabColour lab = LabOf(c.rgb);
        EXPECT_NEAR(lab.l, c.l, 0.02);
        EXPECT_NEAR(lab.a, c.a, 0.02);
        EXPECT_NEAR(lab.b, c.b, 0.02);
    }
    // Every colour of a coarse grid over the cube comes back as itself.
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15) {
                const RgbColour c{uint8_t(r), uint8_t(g), uint8_t(b)};
                ASSERT_EQ(RgbOfLab(LabOf(c)), c) << r << "," << g << "," << b;
            }
    // Beyond the gamut the nearest channels are held to 0..255.
    EXPECT_EQ(RgbOfLab({150.0f, 0.0f, 0.0f}), (RgbColour{255, 255, 255}));
    EXPECT_EQ(RgbOfLab({-10.0f, 0.0f, 0.0f}), (RgbColour{0, 0, 0}));
}

// Palettes with repeated colours, colours of equal lightness and ties, a single colour.
std::vector<std::vector<RgbColour>> Palettes() {
    std::vector<RgbColour> spread, repeats, greys;
    const RgbImage scrambled = Scrambled(256, 1);
    for (int k = 0; k < 256; ++k) {
        const uint8_t* p = scrambled.PixelAt(k, 0);
        spread.push_back({p[0], p[1], p[2]});
    }
    for (int k = 0; k < 40; ++k) repeats.push_back(spread[size_t(k % 7)]);
    for (int k = 0; k < 30; ++k) greys.push_back({uint8_t(k * 8), uint8_t(k * 8), uint8_t(k * 8)});
    greys.push_back({80, 80, 80});  // the same as entry 10
    return {spread, repeats, greys, {{200, 10, 10}}};
}

// A photo-like picture: a gradient with a little noise on every channel.
RgbImage NoisyGradient(int w, int h, int noise) {
    RgbImage photo = Gradient(w, h);
    const RgbImage scrambled = Scrambled(w, h);
    for (size_t i = 0; i < photo.pixels.size(); ++i)
        photo.pixels[i] = uint8_t(
            std::clamp(photo.pixels[i] + scrambled.pixels[i] % (2 * noise + 1) - noise, 0, 255));
    return photo;
}

// The searches (through the cells of the grid, outward by lightness, and around a hint once
// the hinted searches are many) give the colour (lowest index on ties) and the distance that
// trying every colour gives, with and without a colour left out, whatever colour they are
// hinted; the margin given beside the answer never exceeds the runner-up's distance.
TEST(LabNearest, SearchEqualsTryingEveryColour) {
    const RgbImage small = Scrambled(90, 70);
    const RgbImage photo = NoisyGradient(60, 50, 6);
    for (const std::vector<RgbColour>& palette : Palettes()) {
        SCOPED_TRACE(palette.size());
        std::vector<LabColour> lab;
        for (const RgbColour& c : palette) lab.push_back(LabOf(c));
        const int n = int(lab.size());
        LabNearest search(lab.data(), n);
        for (const RgbImage* image : {&small, &photo}) {
            for (size_t i = 0; i < image->pixels.size(); i += 3) {
                const uint8_t* px = &image->pixels[i];
                const LabColour p = LabOf(px[0], px[1], px[2]);
                float second = -1;
                LabNearest::NearestPlain(lab.data(), n, p, nullptr, -1, &second);
                for (const int except : {-1, 0, n / 2, n - 1}) {
                    float plain = -1;
                    const int expected = LabNearest::NearestPlain(lab.data(), n, p, &plain, except);
                    for (const int hint : {-1, 0, n - 1, int(i / 3) % n}) {
                        float fast = -1;
                        ASSERT_EQ(search.Nearest(p, &fast, except, hint), expected)
                            << i << " except " << except << " hint " << hint;
                        ASSERT_EQ(fast, plain);
                        if (except >= 0) continue;
                        float others = -1;
                        fast = -1;
                        ASSERT_EQ(search.NearestTwo(p, &fast, &others, hint), expected) << i;
                        ASSERT_EQ(fast, plain);
                        if (n == 1) {
                            EXPECT_EQ(others, std::numeric_limits<float>::infinity());
                        }
                        ASSERT_LE(others, std::sqrt(second)) << i << " hint " << hint;
                    }
                }
            }
        }
    }
    // A colour that is in the palette twice is given its first entry.
    const LabColour twice[] = {LabOf({9, 9, 9}), LabOf({50, 60, 70}), LabOf({50, 60, 70})};
    EXPECT_EQ(LabNearest(twice, 3).Nearest(LabOf({50, 60, 70})), 1);
    EXPECT_EQ(LabNearest(twice, 3).Nearest(LabOf({50, 60, 70}), nullptr, 1), 2);
}

// The refinement that searches only the points whose bounds fail gives the palette and the
// nearest colours that searching every point every round gives, and its bounds hold; the
// picture's mapping through those points gives every pixel the colour that trying every colour
// gives, as it does with no points.
TEST(LabNearest, RefinementAndMappingEqualTryingEveryColour) {
    RgbImage spots = NoisyGradient(200, 150, 4);
    for (int k = 0; k < 12; ++k) {
        uint8_t* p = spots.PixelAt(10 + k * 15, 5 + (k * 29) % 140);
        p[k % 3] = uint8_t(255 - p[k % 3]);
    }
    const struct Case {
        const char* name;
        RgbImage image;
        int colours;
    } cases[] = {
        {"photo-like", NoisyGradient(240, 180, 8), 256},
        {"rare spots", spots, 256},
        {"scrambled", Scrambled(120, 90), 256},
        {"photo-like into 12", NoisyGradient(100, 80, 8), 12},
        {"one colour", Filled(30, 20, {90, 140, 30}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ColourBins bins(c.image.View());
        const std::vector<ColourPoint> points = ColourPointsOf(bins);
        std::array<RgbColour, 256> start{};
        const std::vector<RgbColour> spread = Palettes()[0];
        for (int k = 0; k < c.colours; ++k) start[size_t(k)] = spread[size_t(k)];
        std::array<RgbColour, 256> bounded = start, plain = start;
        const std::vector<PointNearest> fast =
            RefinePaletteWith(RefinementForm::Bounded, points, bounded, c.colours);
        const std::vector<PointNearest> slow =
            RefinePaletteWith(RefinementForm::Plain, points, plain, c.colours);
        ASSERT_EQ(bounded, plain);
        ASSERT_EQ(fast.size(), points.size());
        ASSERT_EQ(slow.size(), points.size());
        std::vector<LabColour> lab;
        for (int k = 0; k < c.colours; ++k) lab.push_back(LabOf(bounded[size_t(k)]));
        for (size_t i = 0; i < points.size(); ++i) {
            ASSERT_EQ(fast[i].colour, slow[i].colour) << i;
            ASSERT_EQ(fast[i].distance, slow[i].distance) << i;
            float second = 0;
            LabNearest::NearestPlain(lab.data(), c.colours, points[i].lab, nullptr, -1, &second);
            ASSERT_LE(fast[i].others, std::sqrt(second)) << i;
        }
        const std::vector<uint8_t> expected =
            LabNearestIndicesPlain(c.image.View(), bounded.data(), c.colours);
        EXPECT_EQ(
            LabNearestIndices(c.image.View(), bounded.data(), c.colours, bins, points, fast),
            expected);
        EXPECT_EQ(LabNearestIndices(c.image.View(), bounded.data(), c.colours, bins, {}, {}),
                  expected);
    }
    // No point or no colour: nothing to refine, nothing given.
    std::array<RgbColour, 256> palette{};
    EXPECT_TRUE(RefinePalette({}, palette, 10).empty());
    EXPECT_TRUE(RefinePalette(ColourPointsOf(Scrambled(8, 8).View()), palette, 0).empty());
}

// The colour points of a picture: the same from its occupied bins and from sorting its pixels,
// one per occupied bin in the bins' order, their weights the picture's pixels, each point in
// the bin of the colours it stands for; every pixel finds its own bin among them.
TEST(ColourPoints, BinsAndSortingAgreeAndCoverThePicture) {
    RgbImage photo = Gradient(300, 240);
    const RgbImage noise = Scrambled(300, 240);
    for (size_t i = 0; i < photo.pixels.size(); ++i)
        photo.pixels[i] = uint8_t(std::clamp(photo.pixels[i] + noise.pixels[i] % 9 - 4, 0, 255));
    RgbImage oneBin = Filled(20, 10, {101, 102, 103});
    oneBin.PixelAt(3, 3)[0] = 100;
    for (const RgbImage* image : {&photo, &oneBin}) {
        const std::vector<ColourPoint> dense = ColourPointsWith(PointForm::Bins, image->View());
        const std::vector<ColourPoint> sorted = ColourPointsWith(PointForm::Sorted, image->View());
        ASSERT_EQ(dense.size(), sorted.size());
        double weight = 0;
        for (size_t k = 0; k < dense.size(); ++k) {
            EXPECT_EQ(dense[k].weight, sorted[k].weight) << k;
            EXPECT_EQ(dense[k].lab.l, sorted[k].lab.l) << k;
            EXPECT_EQ(dense[k].lab.a, sorted[k].lab.a) << k;
            EXPECT_EQ(dense[k].lab.b, sorted[k].lab.b) << k;
            EXPECT_EQ(dense[k].bin, sorted[k].bin) << k;
            if (k > 0) {
                EXPECT_LT(dense[k - 1].bin, dense[k].bin) << k;
            }
            const RgbColour mean = RgbOfLab(dense[k].lab);
            const uint8_t channels[] = {mean.red, mean.green, mean.blue};
            EXPECT_EQ(ColourBinOf(channels), dense[k].bin) << k;
            weight += dense[k].weight;
        }
        EXPECT_EQ(weight, double(image->width) * image->height);
        const ColourBins bins(image->View());
        ASSERT_EQ(bins.Bins().size(), dense.size());
        for (size_t i = 0; i < image->pixels.size(); i += 3) {
            const int at = bins.IndexOf(&image->pixels[i]);
            ASSERT_GE(at, 0) << i;
            ASSERT_EQ(bins.Bins()[size_t(at)].bin, ColourBinOf(&image->pixels[i])) << i;
        }
    }
    // Bins made one after the other (the second reuses the first's table) know only their own.
    const uint8_t elsewhere[] = {200, 10, 10};
    const ColourBins first(photo.View());
    EXPECT_EQ(first.IndexOf(elsewhere), -1);
    const uint32_t oneBinKey = ColourBinOf(oneBin.PixelAt(0, 0));
    {
        const ColourBins second(oneBin.View());
        ASSERT_EQ(second.Bins().size(), 1u);
    }
    const ColourBins third(oneBin.View());
    for (size_t i = 0; i < photo.pixels.size(); i += 3) {
        const uint32_t key = ColourBinOf(&photo.pixels[i]);
        ASSERT_EQ(third.IndexOf(&photo.pixels[i]), key == oneBinKey ? 0 : -1) << i;
    }
    EXPECT_TRUE(ColourBins(RgbImageView{}).Bins().empty());
    const std::vector<ColourPoint> one = ColourPointsOf(oneBin.View());
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(RgbOfLab(one[0].lab), (RgbColour{101, 102, 103}));  // 199 of 200 pixels
    EXPECT_TRUE(ColourPointsOf(RgbImageView{}).empty());
}

}  // namespace
