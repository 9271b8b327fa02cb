// GrowRegion against a plain flood fill (a queue of cells, one at a time) on random rasters:
// widths on and off multiples of the eight cells read at once, regions of every density, the
// raster and the piece-map forms.
#include "model/regions/region_fill.h"
#include "model/regions/piece_map.h"
#include "model/raster/tile_raster.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

namespace {

// Every cell where fillable holds, connected to a source through such cells, becomes filled.
template <class Fillable>
std::vector<bool> PlainFlood(int width, int height, const std::vector<bool>& sources,
                             Fillable fillable) {
    std::vector<bool> filled(size_t(width) * height, false);
    std::deque<int> queue;
    for (int i = 0; i < width * height; ++i)
        if (sources[size_t(i)]) queue.push_back(i);
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        const int x = i % width;
        const int y = i / width;
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= width || n[1] >= height) continue;
            const int j = n[1] * width + n[0];
            if (filled[size_t(j)] || sources[size_t(j)] || !fillable(j)) continue;
            filled[size_t(j)] = true;
            queue.push_back(j);
        }
    }
    return filled;
}

TEST(GrowRegion, FillsWhatAPlainFloodFills) {
    std::mt19937 random(7);
    for (const int width : {1, 7, 8, 9, 16, 23, 64, 65}) {
        for (const int height : {1, 5, 17}) {
            for (const int walls : {0, 10, 35, 60}) {  // percent of cells of a third value
                // Value 1 spreads over value 2; few sources, so the regions stay apart.
                CTileRaster raster;
                ASSERT_TRUE(raster.Create(0, width, height));
                std::vector<bool> sources(size_t(width) * height);
                for (int i = 0; i < raster.count; ++i) {
                    const int pick = int(random() % 100);
                    raster.data[i] = pick < 2 ? 1 : pick < 2 + walls ? 3 : 2;
                    sources[size_t(i)] = raster.data[i] == 1;
                }
                const std::vector<uint8_t> before(raster.data, raster.data + raster.count);
                const auto expected = PlainFlood(width, height, sources,
                                                 [&](int i) { return before[size_t(i)] == 2; });
                GrowRegion(raster, 1, 2);
                for (int i = 0; i < raster.count; ++i) {
                    const uint8_t want = expected[size_t(i)] ? 1 : before[size_t(i)];
                    ASSERT_EQ(raster.data[i], want)
                        << width << " x " << height << " walls " << walls << " cell " << i;
                }
            }
        }
    }
}

TEST(GrowRegion, MarksTheUnmarkedCellsOfTheColourConnectedToAMark) {
    std::mt19937 random(11);
    for (const int tiles : {1, 2, 3, 5}) {
        PieceMap map;
        ASSERT_TRUE(map.Create(tiles, tiles));
        const int width = map.Width();
        const int height = map.Height();
        for (int i = 0; i < width * height; ++i)
            map.colours.data[i] = uint8_t(random() % 3 == 0 ? 9 : 4);
        map.ClearMarks();
        std::vector<bool> sources(size_t(width) * height);
        for (int i = 0; i < width * height; i += 13) {
            map.marks.data[i] = 1;
            sources[size_t(i)] = true;
        }
        const auto expected =
            PlainFlood(width, height, sources, [&](int i) { return map.colours.data[i] == 4; });
        GrowRegion(map, 4);
        for (int i = 0; i < width * height; ++i)
            ASSERT_EQ(map.marks.data[i], sources[size_t(i)] || expected[size_t(i)] ? 1 : 0)
                << tiles << " tiles, cell " << i;
    }
}

}  // namespace
