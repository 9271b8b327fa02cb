#include "imaging_test_support.h"
#include "platform/imaging/lab_colour.h"
#include "platform/imaging/nearest_indices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

using namespace imaging_test;

namespace {

RgbColour PixelColour(const RgbImage& image, size_t i) {
    return {image.pixels[3 * i], image.pixels[3 * i + 1], image.pixels[3 * i + 2]};
}

// The picture that the index raster and palette stand for.
RgbImage Rebuilt(const IndexedPicture& q) {
    RgbImage image(q.width, q.height);
    for (size_t i = 0; i < q.indices.size(); ++i) {
        const RgbColour c = q.palette[q.indices[i]];
        image.pixels[3 * i] = c.red;
        image.pixels[3 * i + 1] = c.green;
        image.pixels[3 * i + 2] = c.blue;
    }
    return image;
}

// A picture of exactly n distinct colours spread over the cube, in runs and repeats.
RgbImage DistinctColours(int n, int w, int h) {
    RgbImage image(w, h);
    for (int i = 0; i < w * h; ++i) {
        const int k = (i * 7 + i / w) % n;
        image.pixels[size_t(i) * 3] = uint8_t(k * 37);
        image.pixels[size_t(i) * 3 + 1] = uint8_t(k * 101 >> 2);
        image.pixels[size_t(i) * 3 + 2] = uint8_t(k);
    }
    return image;
}

size_t ColourCount(const RgbImage& image) {
    std::set<uint32_t> colours;
    for (size_t i = 0; i < image.pixels.size() / 3; ++i)
        colours.insert(PixelColour(image, i).ToColorRef());
    return colours.size();
}

void ExpectUnused(const IndexedPicture& q) {
    for (size_t i = 0; i < q.indices.size(); ++i) ASSERT_LT(q.indices[i], q.colourCount);
    for (int k = q.colourCount; k < 256; ++k) EXPECT_EQ(q.palette[size_t(k)], RgbColour{}) << k;
}

// Three colours stay exactly those, numbered as they first occur from the top row.
TEST(Quantise, FewColoursAreKeptExactly) {
    RgbImage image = Filled(5, 3, {10, 200, 30});
    std::copy_n(std::array<uint8_t, 3>{255, 0, 1}.data(), 3, image.PixelAt(2, 0));
    std::copy_n(std::array<uint8_t, 3>{0, 0, 0}.data(), 3, image.PixelAt(4, 2));
    const IndexedPicture q = QuantisePicture(image.View());
    EXPECT_EQ(q.colourCount, 3);
    EXPECT_EQ(q.palette[0], (RgbColour{10, 200, 30}));
    EXPECT_EQ(q.palette[1], (RgbColour{255, 0, 1}));
    EXPECT_EQ(q.palette[2], (RgbColour{0, 0, 0}));
    EXPECT_EQ(q.indices[2], 1);
    EXPECT_EQ(q.indices[14], 2);
    EXPECT_EQ(Rebuilt(q).pixels, image.pixels);
    ExpectUnused(q);
}

// Up to the number of colours asked for the picture is kept exactly; one colour more and it is
// reduced, to no more than asked, the same way every time.
TEST(Quantise, ExactUpToTheLimitReducedBeyond) {
    struct Case {
        int colours;
        int asked;
    };
    for (const Case c : {Case{1, 256}, Case{255, 256}, Case{256, 256}, Case{257, 256},
                         Case{1000, 256}, Case{4, 4}, Case{5, 4}, Case{2, 1}}) {
        SCOPED_TRACE(testing::Message() << c.colours << " colours into " << c.asked);
        const RgbImage image = DistinctColours(c.colours, 64, 40);
        ASSERT_EQ(ColourCount(image), size_t(c.colours));
        const IndexedPicture q = QuantisePicture(image.View(), c.asked);
        ASSERT_EQ(q.indices.size(), size_t(64 * 40));
        ExpectUnused(q);
        if (c.colours <= c.asked) {
            EXPECT_EQ(q.colourCount, c.colours);
            EXPECT_EQ(Rebuilt(q).pixels, image.pixels);
        } else {
            EXPECT_LE(q.colourCount, c.asked);
            EXPECT_GE(q.colourCount, 1);
            const IndexedPicture again = QuantisePicture(image.View(), c.asked);
            EXPECT_EQ(again.indices, q.indices);
            EXPECT_EQ(again.palette, q.palette);
        }
    }
}

// Two tight clusters reduced to two colours: each pixel takes its own cluster's mean.
TEST(Quantise, ReductionGivesTheMeansOfTheParts) {
    RgbImage image(20, 10);
    for (int i = 0; i < 200; ++i) {
        const bool dark = (i / 3) % 2 == 0;
        const uint8_t shade = uint8_t(i % 10);  // 0..9 around the cluster's centre
        uint8_t* p = image.pixels.data() + size_t(i) * 3;
        p[0] = uint8_t(dark ? 40 + shade : 200 + shade);
        p[1] = uint8_t(dark ? 20 : 180 - shade);
        p[2] = uint8_t(dark ? 10 + shade : 90);
    }
    const IndexedPicture q = QuantisePicture(image.View(), 2);
    ASSERT_EQ(q.colourCount, 2);
    for (int i = 0; i < 200; ++i) {
        const uint8_t* p = image.pixels.data() + size_t(i) * 3;
        const RgbColour c = q.palette[q.indices[size_t(i)]];
        EXPECT_LE(std::abs(c.red - p[0]), 5) << i;  // the mean is within half the spread
        EXPECT_LE(std::abs(c.green - p[1]), 5) << i;
        EXPECT_LE(std::abs(c.blue - p[2]), 5) << i;
    }
}

// A photo-like picture of many thousand colours: the palette is used nearly whole and every
// pixel lands near its colour.
TEST(Quantise, PhotoLikePictureStaysClose) {
    RgbImage image = Gradient(300, 200);
    const RgbImage noise = Scrambled(300, 200);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = uint8_t(std::clamp(image.pixels[i] + noise.pixels[i] % 9 - 4, 0, 255));
    const IndexedPicture q = QuantisePicture(image.View());
    EXPECT_GT(q.colourCount, 240);
    ExpectUnused(q);
    const RgbImage rebuilt = Rebuilt(q);
    double error = 0;
    int worst = 0;
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const int d = std::abs(int(rebuilt.pixels[i]) - int(image.pixels[i]));
        error += d;
        worst = std::max(worst, d);
    }
    EXPECT_LT(error / double(image.pixels.size()), 6.0);
    EXPECT_LT(worst, 40);
}

float LabDistance(const RgbColour& a, const uint8_t* p) {
    return std::sqrt(LabDistanceSquared(LabOf(a), LabOf(p[0], p[1], p[2])));
}

// Reduced, every pixel takes the palette colour nearest to it as the eye compares colours (not
// the mean of the part of the colour cube it fell in, which may lie far from it), and every
// colour listed is taken by some pixel.
TEST(Quantise, EveryPixelTakesTheNearestColourOfThePalette) {
    RgbImage photo = Gradient(300, 200);
    const RgbImage noise = Scrambled(300, 200);
    for (size_t i = 0; i < photo.pixels.size(); ++i)
        photo.pixels[i] = uint8_t(std::clamp(photo.pixels[i] + noise.pixels[i] % 31 - 15, 0, 255));
    for (const auto& [name, image, colours] :
         {std::tuple{"photo-like", photo, 256}, std::tuple{"scrambled", Scrambled(64, 64), 256},
          std::tuple{"photo-like in 16", photo, 16}}) {
        SCOPED_TRACE(name);
        const IndexedPicture q = QuantisePicture(image.View(), colours);
        ASSERT_GT(q.colourCount, 1);
        const std::vector<uint8_t> nearest =
            LabNearestIndicesPlain(image.View(), q.palette.data(), q.colourCount);
        std::vector<int> taken(size_t(q.colourCount), 0);
        size_t fartherThanNearest = 0;
        for (size_t i = 0; i < q.indices.size(); ++i) {
            const uint8_t* p = &image.pixels[3 * i];
            fartherThanNearest += LabDistance(q.palette[q.indices[i]], p) >
                                  LabDistance(q.palette[nearest[i]], p);
            ++taken[q.indices[i]];
        }
        EXPECT_EQ(fartherThanNearest, 0u);
        EXPECT_EQ(std::count(taken.begin(), taken.end(), 0), 0);
        ExpectUnused(q);
    }
}

// Single pixels of colours that no large area holds (sixteen of them, each its own colour, a
// good way off the soft greys and browns around them) in a picture of many thousand colours:
// each keeps a colour close to its own (within 14 CIE76 units), where the split alone, spending
// its colours on the large areas, left half of them farther, up to 38 units off. The picture as a whole stays close.
TEST(Quantise, RareColoursKeepAColourOfTheirOwn) {
    RgbImage image = Gradient(400, 300);
    const RgbImage noise = Scrambled(400, 300);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        // Soft greys and browns: the gradient pulled towards the middle of the cube.
        image.pixels[i] = uint8_t(std::clamp(60 + image.pixels[i] / 2 + noise.pixels[i] % 9 - 4,
                                             0, 255));
    }
    std::vector<size_t> spots;
    for (int k = 0; k < 16; ++k) {
        const int x = 20 + k * 23, y = 15 + (k * 37) % 270;
        uint8_t* p = image.PixelAt(x, y);
        p[k % 3] = uint8_t(std::clamp(p[k % 3] + (k % 2 ? 70 : -55), 0, 255));
        p[(k + 1) % 3] = uint8_t(std::clamp(p[(k + 1) % 3] + (k % 4 < 2 ? 35 : -30), 0, 255));
        spots.push_back(size_t(y) * size_t(image.width) + size_t(x));
    }
    const IndexedPicture q = QuantisePicture(image.View());
    double sum = 0;
    for (size_t i = 0; i < q.indices.size(); ++i)
        sum += LabDistance(q.palette[q.indices[i]], &image.pixels[3 * i]);
    EXPECT_LT(sum / double(q.indices.size()), 2.5);
    for (const size_t i : spots)
        EXPECT_LT(LabDistance(q.palette[q.indices[i]], &image.pixels[3 * i]), 14.0) << i;
}

// Colours packed into few bins of the histogram, with the spread given on every channel.
RgbImage Clustered(int w, int h, int base, int spread) {
    RgbImage image = Scrambled(w, h);
    for (uint8_t& byte : image.pixels) byte = uint8_t(base + byte % spread);
    return image;
}

// The two forms of the colour histogram give the same palette and indices, on pictures whose
// pixels fall in one bin, in a few, or spread over the whole cube, asked for few colours or
// for all 256, and whether the split ends for want of boxes that can be cut or of colours.
TEST(Quantise, CubeAndBinListGiveTheSamePicture) {
    RgbImage photo = Gradient(160, 120);
    const RgbImage noise = Scrambled(160, 120);
    for (size_t i = 0; i < photo.pixels.size(); ++i)
        photo.pixels[i] = uint8_t(std::clamp(photo.pixels[i] + noise.pixels[i] % 17 - 8, 0, 255));
    // 64 colours of one bin, and a row of another.
    RgbImage twoBins = Clustered(30, 20, 0, 4);
    for (int x = 0; x < 30; ++x) twoBins.PixelAt(x, 0)[0] = 250;
    const struct Case {
        const char* name;
        RgbImage image;
        int colours;
    } cases[] = {
        {"scrambled", Scrambled(40, 30), 256},
        {"scrambled, few pixels", Scrambled(20, 13), 256},
        {"scrambled, largest for the bin list", Scrambled(64, 64), 256},
        {"scrambled into 2", Scrambled(40, 30), 2},
        {"scrambled into 1", Scrambled(17, 17), 1},
        {"one bin", Clustered(32, 32, 100, 4), 16},
        {"two bins", twoBins, 8},
        {"clustered", Clustered(32, 32, 112, 32), 256},
        {"clustered into 16", Clustered(48, 48, 60, 48), 16},
        {"1000 colours", DistinctColours(1000, 64, 40), 256},
        {"photo-like", photo, 256},
        {"photo-like into 24", photo, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IndexedPicture cube =
            QuantisePictureWith(HistogramForm::Cube, c.image.View(), c.colours);
        const IndexedPicture list =
            QuantisePictureWith(HistogramForm::BinList, c.image.View(), c.colours);
        const IndexedPicture chosen = QuantisePicture(c.image.View(), c.colours);
        ASSERT_GE(cube.colourCount, 1);
        ASSERT_LE(cube.colourCount, c.colours);
        EXPECT_EQ(list.colourCount, cube.colourCount);
        EXPECT_EQ(list.palette, cube.palette);
        EXPECT_EQ(list.indices, cube.indices);
        EXPECT_EQ(chosen.palette, cube.palette);
        EXPECT_EQ(chosen.indices, cube.indices);
    }
}

TEST(Quantise, HeaderDescribesTheIndexedPicture) {
    const IndexedPicture q = QuantisePicture(Scrambled(7, 3).View());
    const DibHeaderFields h = IndexedDibHeader(q);
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 7);
    EXPECT_EQ(h.biHeight, 3);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 8);
    EXPECT_EQ(h.biCompression, 0u);
    EXPECT_EQ(h.biSizeImage, 21u);
    EXPECT_EQ(h.biClrUsed, 256u);
    EXPECT_EQ(h.biClrImportant, 0u);
}

TEST(Quantise, EmptyPictureGivesNothing) {
    const IndexedPicture q = QuantisePicture(RgbImageView{});
    EXPECT_EQ(q.colourCount, 0);
    EXPECT_TRUE(q.indices.empty());
}

}  // namespace
