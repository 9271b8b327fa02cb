// The renderer against the independent reference drawing (tests/support), and its drawing
// shortcuts (row copies, runs, stamps, line patterns) against its pixel-by-pixel drawing, byte
// for byte, on random designs: every division and absent code, colours that share channels with
// the inks or equal the Scales1 ground, real masks, textures with pixels of their own, odd output
// sizes over a buffer that starts out random, every pattern, display and scroll, tile sizes up
// to 64; and all drawn in bands of rows at once against one walk over all rows, each band
// reported with its final bytes.
#include "model/raster/numeric.h"
#include "model/render/render.h"

#include "model/render/render_support.h"
#include "support/fixture_reference_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace RenderTest;

struct RandomScene {
    Scene scene;
    std::vector<uint8_t> start;

    RandomScene(int columns, int rows, int s, PavingPattern pattern, unsigned seed)
        : scene(columns, rows, s, pattern) {
        std::mt19937 random(seed);
        auto pick = [&](int n) { return int(random() % unsigned(n)); };
        scene.colours = RenderColours{};  // the real colours: inks of 0 and 255, ground 254
        scene.colours.defaultInk = {10, 200, 30};  // an ink of three channels of its own
        for (int k = 0; k < 256; ++k)
            scene.palette[k] = {uint8_t(pick(256)), uint8_t(pick(256)), uint8_t(pick(256)), 0};
        scene.palette[3] = {254, 254, 254, 0};  // the Scales1 ground
        scene.palette[4] = {0, 120, 130, 0};    // a channel of the dark ink
        scene.palette[5] = {100, 255, 130, 0};  // a channel of the light ink
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const bool whole = pick(3) != 0;
                const int division = whole ? 0 : pick(8);
                const int absent = whole ? (pick(12) == 0 ? 16 : 0) : pick(17);
                const int colour = pick(8) == 0 ? 3 + pick(3) : pick(40);
                scene.SetTile(c, r,
                              TileRecord{uint8_t(absent),
                                         uint8_t(division),
                                         {uint8_t(colour), uint8_t(pick(40)), uint8_t(3 + pick(3)),
                                          uint8_t(pick(40))},
                                         {uint8_t(pick(8)), uint8_t(pick(8)), uint8_t(pick(8)),
                                          uint8_t(pick(8))}});
            }
        // Textures: one variant per colour (Textured1), colours named every third; the tile
        // palette is the design's, so every colour finds its tiles. Loaded tiles have pixels of
        // their own, some a pixel short of the tile size, some two pixels wider and taller.
        scene.tilePalette = scene.palette;
        scene.in.paletteKind = PaletteKind::Textured1;
        for (int k = 0; k < 40; k += 3) scene.named[k] = true;
        std::vector<int> loaded;
        for (int k = 0; k < 1024; ++k)
            if (pick(3) != 0) loaded.push_back(k);
        scene.Textures(1024, {});
        for (int k : loaded) {
            CTileRaster& tile = scene.textureTiles[size_t(k)];
            const int side = k % 5 == 0 && s > 1 ? s - 1 : k % 5 == 1 ? s + 2 : s;
            tile.Create(1, side, side);
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    tile.SetPixelRgb(x, y, {uint8_t(k), uint8_t(x * 7 + y), uint8_t(y * 3 + k)});
        }
        for (int k = 0; k < 256; ++k) scene.inks[k] = k % 3 == 0 ? -6 : k % 3 == 1 ? -7 : -4;
        for (int d = 0; d < 7; ++d)
            for (int k = 0; k < 40; k += 2) scene.SymbolSquare(d, k, s / 4, s / 2 + 1);
        start.resize(size_t(columns + 2) * s * (rows + 2) * s * 3 + 99);
        for (uint8_t& b : start) b = uint8_t(pick(256));
    }

    std::vector<uint8_t> Draw(int width, int height, bool shortcuts, int bands) {
        Start(width, height);
        scene.in.shortcuts = shortcuts;
        scene.in.bands = bands;
        EXPECT_TRUE(scene.out.Render(scene.in));
        return Drawn(width, height);
    }
    std::vector<uint8_t> Reference(int width, int height) {
        Start(width, height);
        EXPECT_TRUE(ReferenceDrawing(scene.out, scene.in));
        return Drawn(width, height);
    }

  private:
    void Start(int width, int height) {
        scene.out.Free();
        scene.out.Create(1, width, height);
        std::memcpy(scene.out.data, start.data(), size_t(width) * height * 3);
        scene.in.colours = scene.colours;
    }
    std::vector<uint8_t> Drawn(int width, int height) const {
        return std::vector<uint8_t>(scene.out.data, scene.out.data + size_t(width) * height * 3);
    }
};

// The first differing pixel, for the failure message.
std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                            int width) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            const size_t pixel = i / 3;
            return "first difference at x " + std::to_string(pixel % width) + " y " +
                   std::to_string(pixel / width);
        }
    return "no difference";
}

TEST(RenderEquivalence, ShortcutsWriteTheBytesOfThePixelByPixelDrawing) {
    unsigned seed = 1;
    for (int pattern = 0; pattern < kPavingPatternCount; ++pattern) {
        for (const int s : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16, 17, 24, 32, 33, 47, 64}) {
            // Large tiles on smaller designs keep the reference drawing quick.
            const int columns = s > 20 ? 5 : 9;
            const int rows = s > 20 ? 5 : 8;
            RandomScene random(columns, rows, s, PavingPattern(pattern), seed++);
            Scene& scene = random.scene;
            for (const SymbolDisplay display :
                 {SymbolDisplay::Colours, SymbolDisplay::ColoursAndSymbols,
                  SymbolDisplay::Symbols}) {
                for (const int scroll : {0, 1, 2}) {
                    const bool joints = (scroll + s) % 3 != 0;
                    scene.in.symbolDisplay = display;
                    scene.in.firstColumn = scroll;
                    scene.in.firstRow = (scroll * 2) % 3;
                    scene.in.jointsShown = joints;
                    scene.in.seamJoints = scroll == 1;
                    scene.in.texturesShown = (scroll + int(display)) % 2 == 0;
                    const int width = (columns - 1) * s + 5;
                    const int height = (rows - 2) * s + 3;
                    const auto direct = random.Draw(width, height, false, 1);
                    const auto reference = random.Reference(width, height);
                    ASSERT_TRUE(reference == direct)
                        << "pattern " << pattern << " s " << s << " display " << int(display)
                        << " scroll " << scroll << " joints " << joints << " textures "
                        << scene.in.texturesShown << " against the reference drawing: "
                        << FirstDifference(reference, direct, width);
                    // Bands of one row each, bands that cut tile rows anywhere.
                    const struct {
                        bool shortcuts;
                        int bands;
                    } ways[] = {
                        {true, 1}, {true, 2 + scroll + s % 3}, {true, height}, {false, 3 + scroll}};
                    for (const auto& way : ways) {
                        const auto drawn = random.Draw(width, height, way.shortcuts, way.bands);
                        ASSERT_TRUE(direct == drawn)
                            << "pattern " << pattern << " s " << s << " display " << int(display)
                            << " scroll " << scroll << " joints " << joints << " shortcuts "
                            << way.shortcuts << " bands " << way.bands << ": "
                            << FirstDifference(direct, drawn, width);
                    }
                }
            }
        }
    }
}

// An output a whole number of tiles wide and narrower than the design, as a window over a large
// design often is: the shifted rows then hold one tile more than the others (half a tile at each
// end), and the tile that comes back on each shifted row takes the joint, background and outside
// colours like the others.
TEST(RenderEquivalence, AnOutputAWholeNumberOfTilesWideDrawsWhatTheReferenceDraws) {
    unsigned seed = 900;
    for (int pattern = 0; pattern < kPavingPatternCount; ++pattern) {
        for (const int s : {4, 8, 13}) {
            RandomScene random(12, 7, s, PavingPattern(pattern), seed++);
            random.scene.in.jointsShown = true;
            const int width = 7 * s;
            const int height = 4 * s + 1;
            const auto reference = random.Reference(width, height);
            for (const bool shortcuts : {false, true}) {
                const auto drawn = random.Draw(width, height, shortcuts, 1);
                ASSERT_TRUE(reference == drawn)
                    << "pattern " << pattern << " s " << s << " shortcuts " << shortcuts << ": "
                    << FirstDifference(reference, drawn, width);
            }
        }
    }
}

// Textured designs as a user lays them: rows of whole tiles side by side, each piece in its own
// texture variant and turn, broken here and there by a divided tile, a tile without a texture or
// one whose texture lacks pixels, and a row of tiles of one division (two or four pieces, each
// of its own colour); at tile sizes whose stamps have 2, 3, 4, 6, 8, 12 and other word counts,
// in bands too, against the reference drawing.
TEST(RenderEquivalence, RowsOfWholeTexturedTilesDrawWhatTheReferenceDraws) {
    unsigned seed = 500;
    for (const PavingPattern pattern :
         {PavingPattern::Squares, PavingPattern::Hexagons, PavingPattern::Scales1}) {
        for (const int s : {3, 7, 10, 16, 20, 24, 32}) {
            const int columns = 14;
            const int rows = 6;
            RandomScene random(columns, rows, s, pattern, seed++);
            Scene& scene = random.scene;
            std::mt19937 pick(seed);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c) {
                    const uint8_t colour = uint8_t(3 * (pick() % 13));  // named
                    TileRecord tile = TileRecord::WholeTile(colour);
                    for (uint8_t& texture : tile.texture) texture = uint8_t(pick() % 4);
                    if ((c + 2 * r) % 9 == 4) tile.division = uint8_t(1 + pick() % 6);
                    if ((c + r) % 11 == 7) tile.colour[0] = tile.colour[1] = 1;  // not named
                    if (r == 3) {
                        tile.division = uint8_t(1 + s % 6);
                        for (uint8_t& piece : tile.colour) piece = uint8_t(3 * (pick() % 13));
                    }
                    scene.SetTile(c, r, tile);
                }
            scene.in.texturesShown = true;
            for (const bool joints : {true, false}) {
                scene.in.jointsShown = joints;
                scene.in.firstColumn = joints ? 0 : 1;
                const int width = (columns - 2) * s + (joints ? 0 : s / 2);
                const int height = (rows - 1) * s + 1;
                const auto reference = random.Reference(width, height);
                for (const int bands : {1, 3}) {
                    const auto drawn = random.Draw(width, height, true, bands);
                    ASSERT_TRUE(reference == drawn)
                        << "pattern " << int(pattern) << " s " << s << " joints " << joints
                        << " bands " << bands << ": " << FirstDifference(reference, drawn, width);
                }
            }
        }
    }
}

// A design colour draws the tile images of the lowest tile colour of its RGB, by variant and
// turn; one that no tile colour matches draws image 0 (as TextureTileIndex has it). Colour 2
// matches tile colours 5 and 9, colour 4 none, colour 6 tile colour 0; every tile image of the
// ten tile colours has pixels of its own.
TEST(RenderEquivalence, TexturesFollowTheLowestMatchingTileColour) {
    for (const PavingPattern pattern : {PavingPattern::Squares, PavingPattern::Hexagons}) {
        const int s = 10;
        const int columns = 12;
        const int rows = 5;
        RandomScene random(columns, rows, s, pattern, 900);
        Scene& scene = random.scene;
        scene.in.paletteKind = PaletteKind::Textured10;
        for (int k = 0; k < 10; ++k) scene.tilePalette[k] = {uint8_t(20 * k), 7, 9, 0};
        scene.palette[2] = scene.tilePalette[9] = scene.tilePalette[5];
        scene.palette[4] = {1, 250, 3, 0};
        scene.palette[6] = scene.tilePalette[0];
        for (const int k : {2, 4, 6}) scene.named[k] = true;
        const int images = 10 * 10 * 4;
        scene.Textures(images, {});
        for (int k = 0; k < images; ++k) {
            CTileRaster& tile = scene.textureTiles[size_t(k)];
            tile.Create(1, s, s);
            for (int y = 0; y < s; ++y)
                for (int x = 0; x < s; ++x)
                    tile.SetPixelRgb(x, y, {uint8_t(k), uint8_t(k >> 8 | x << 4), uint8_t(y)});
        }
        std::mt19937 pick(31);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                TileRecord tile = TileRecord::WholeTile(uint8_t(2 + 2 * (pick() % 3)));
                tile.texture[0] = uint8_t(pick() % 48);  // variants beyond the last too
                scene.SetTile(c, r, tile);
            }
        scene.in.texturesShown = true;
        const int width = (columns - 1) * s + 3;
        const int height = (rows - 1) * s + 2;
        const auto reference = random.Reference(width, height);
        for (const int bands : {1, 3}) {
            const auto drawn = random.Draw(width, height, true, bands);
            ASSERT_TRUE(reference == drawn) << "pattern " << int(pattern) << " bands " << bands
                                            << ": " << FirstDifference(reference, drawn, width);
        }
    }
}

// The tile templates and what is built from them are kept for the thread's next drawing while
// their inputs stay the same: each drawing of this sequence changes one of those inputs (the
// masks in place, behind the same pointers), and must still draw what the reference draws.
TEST(RenderEquivalence, ADrawingAfterAnotherWithOtherTemplateInputsDrawsItsOwnPixels) {
    for (const PavingPattern pattern :
         {PavingPattern::Squares, PavingPattern::Hexagons, PavingPattern::Scales1}) {
        RandomScene random(6, 5, 9, pattern, 77);
        Scene& scene = random.scene;
        scene.in.texturesShown = true;
        CTileRaster& maskA = scene.setA[int(pattern)];
        CTileRaster& maskB = scene.setB[int(pattern)];
        const struct {
            const char* change;
            void (*apply)(Scene&, CTileRaster&, CTileRaster&);
        } steps[] = {
            {"none", [](Scene&, CTileRaster&, CTileRaster&) {}},
            {"the same again", [](Scene&, CTileRaster&, CTileRaster&) {}},
            {"joints off",
             [](Scene& sc, CTileRaster&, CTileRaster&) { sc.in.jointsShown = false; }},
            {"joints on", [](Scene& sc, CTileRaster&, CTileRaster&) { sc.in.jointsShown = true; }},
            {"seam joints", [](Scene& sc, CTileRaster&, CTileRaster&) { sc.in.seamJoints = true; }},
            {"symbols display", [](Scene& sc, CTileRaster&,
                                   CTileRaster&) { sc.in.symbolDisplay = SymbolDisplay::Symbols; }},
            {"colours display", [](Scene& sc, CTileRaster&,
                                   CTileRaster&) { sc.in.symbolDisplay = SymbolDisplay::Colours; }},
            {"joint colour",
             [](Scene& sc, CTileRaster&, CTileRaster&) {
                 sc.colours.joint = {1, 2, 3};
             }},
            {"background",
             [](Scene& sc, CTileRaster&, CTileRaster&) {
                 sc.colours.background = {9, 8, 7};
             }},
            {"outside",
             [](Scene& sc, CTileRaster&, CTileRaster&) {
                 sc.colours.outside = {5, 5, 6};
             }},
            {"scale ground",
             [](Scene& sc, CTileRaster&, CTileRaster&) {
                 sc.colours.scaleGround = {250, 251, 252};
             }},
            {"mask A cells",
             [](Scene&, CTileRaster& a, CTileRaster&) {
                 for (int i = 0; i < a.count; i += 5) a.data[i] = uint8_t((a.data[i] + 1) % 3);
             }},
            {"mask B cells",
             [](Scene&, CTileRaster&, CTileRaster& b) {
                 for (int i = 1; i < b.count; i += 4) b.data[i] = uint8_t((b.data[i] + 2) % 3);
             }},
        };
        const int width = 5 * 9 + 4;
        const int height = 4 * 9 + 2;
        for (const auto& step : steps) {
            step.apply(scene, maskA, maskB);
            const auto drawn = random.Draw(width, height, true, 1);
            const auto reference = random.Reference(width, height);
            ASSERT_TRUE(reference == drawn)
                << "pattern " << int(pattern) << " after the change: " << step.change << ": "
                << FirstDifference(reference, drawn, width);
        }
    }
}

// The symbol rows are kept for the thread's next drawing while the symbol images, the colours
// and the inks they are made from stay the same: each drawing of this sequence changes one of
// those (images in place, behind the same pointers), and must still draw what the reference
// draws. A hit test between two drawings draws no symbol and leaves them be.
TEST(RenderEquivalence, ADrawingAfterAnotherWithOtherSymbolInputsDrawsItsOwnPixels) {
    for (const PavingPattern pattern :
         {PavingPattern::Squares, PavingPattern::Triangles, PavingPattern::Scales1}) {
        const int s = 9;
        RandomScene random(6, 5, s, pattern, 31);
        Scene& scene = random.scene;
        scene.in.symbolDisplay = SymbolDisplay::ColoursAndSymbols;
        for (int d = 0; d < 7; ++d)
            for (int k = 1; k < 40; k += 4) scene.SymbolSquare(d, k, 1, s - 2, 1);
        const struct {
            const char* change;
            void (*apply)(Scene&);
        } steps[] = {
            {"none", [](Scene&) {}},
            {"the same again", [](Scene&) {}},
            {"image cells in place",
             [](Scene& sc) {
                 for (int d = 0; d < 7; ++d)
                     for (int k = 0; k < 40; k += 2) {
                         CTileRaster& im = sc.symbolImages[size_t(d * 256 + k)];
                         im.SetByte(0, 0, 1);
                         im.SetByte(s / 4, s / 4, 0);
                     }
             }},
            {"an image for a colour that had none",
             [](Scene& sc) {
                 for (int d = 0; d < 7; ++d) sc.SymbolSquare(d, 1, 0, 3);
             }},
            {"images without ink",
             [](Scene& sc) {
                 for (int d = 0; d < 7; ++d) sc.symbolImages[size_t(d * 256 + 2)].FillBytes(0);
             }},
            {"images freed",
             [](Scene& sc) {
                 for (int d = 0; d < 7; ++d) sc.symbolImages[size_t(d * 256 + 4)].Free();
             }},
            {"images narrower, then wider than the tile",
             [](Scene& sc) {
                 for (int d = 0; d < 7; ++d) {
                     for (const int k : {6, 8}) {
                         CTileRaster& im = sc.symbolImages[size_t(d * 256 + k)];
                         const int w = k == 6 ? s - 3 : s + 4;
                         im.Free();
                         im.Create(0, w, s);
                         for (int i = 0; i < im.count; ++i) im.data[i] = uint8_t(i % 3 == 0);
                     }
                 }
             }},
            {"image cells cut short",
             [](Scene& sc) {
                 for (int d = 0; d < 7; ++d)
                     sc.symbolImages[size_t(d * 256 + 10)].count = s * 2 + 3;
             }},
            {"ink codes", [](Scene& sc) { std::rotate(sc.inks, sc.inks + 1, sc.inks + 40); }},
            {"palette colours",
             [](Scene& sc) {
                 for (int k = 0; k < 40; k += 3) sc.palette[k].red ^= 0x55;
             }},
            {"dark ink",
             [](Scene& sc) {
                 sc.colours.darkInk = {20, 30, 40};
             }},
            {"light ink",
             [](Scene& sc) {
                 sc.colours.lightInk = {220, 230, 240};
             }},
            {"default ink",
             [](Scene& sc) {
                 sc.colours.defaultInk = {1, 90, 9};
             }},
            {"symbols display", [](Scene& sc) { sc.in.symbolDisplay = SymbolDisplay::Symbols; }},
            {"colours and symbols display",
             [](Scene& sc) { sc.in.symbolDisplay = SymbolDisplay::ColoursAndSymbols; }},
            {"set 1 cells in place",
             [](Scene& sc) {
                 for (int d = 0; d < 7; ++d) sc.symbolImagesSet1[size_t(d * 256 + 5)].FillBytes(1);
             }},
            {"no set 1", [](Scene& sc) { sc.in.symbolImagesSet1 = nullptr; }},
        };
        const int width = 5 * s + 4;
        const int height = 4 * s + 2;
        for (const auto& step : steps) {
            step.apply(scene);
            const auto drawn = random.Draw(width, height, true, 1);
            const auto reference = random.Reference(width, height);
            ASSERT_TRUE(reference == drawn)
                << "pattern " << int(pattern) << " after the change: " << step.change << ": "
                << FirstDifference(reference, drawn, width);
            // A hit test on the same thread.
            LocateResult located;
            RenderInputs probe = scene.in;
            probe.locate = true;
            probe.probeX = 3;
            probe.probeY = 4;
            probe.located = &located;
            scene.out.Render(probe);
        }
    }
}

// The rows a band hands on as drawn already hold their final bytes: a copy taken in the call,
// on the band's thread, equals the finished drawing, every row is handed on once, and a tall
// band hands them on in parts (while they are in the cache). Drawn for the rows alone, in a
// window of a few rows that slides down the band, they are the same bytes, and the output
// raster keeps what it held. In every pattern, with symbols and textures, tile rows that step
// back over the window's rows and windows of the fewest rows they allow.
TEST(RenderEquivalence, RowsHandedOnAsDrawnHoldTheirFinalBytes) {
    unsigned seed = 900;
    for (int pattern = 0; pattern < kPavingPatternCount; ++pattern) {
        for (const int s : {1, 2, 5, 7, 12}) {
            RandomScene random(9, 12, s, PavingPattern(pattern), seed++);
            Scene& scene = random.scene;
            const int width = 8 * s + 5, height = 10 * s + 3;
            const struct {
                SymbolDisplay display;
                bool textures;
                int bands;
                bool onlyPassedOn;
                int windowRows;
            } ways[] = {
                {SymbolDisplay::Colours, false, 1, false, 0},
                {SymbolDisplay::ColoursAndSymbols, false, 4, false, 0},
                {SymbolDisplay::Colours, false, height, false, 0},
                {SymbolDisplay::Colours, false, 1, true, 1},
                {SymbolDisplay::Colours, false, 1, true, 0},
                {SymbolDisplay::ColoursAndSymbols, false, 1, true, 2},
                {SymbolDisplay::Symbols, false, 3, true, 5},
                {SymbolDisplay::Colours, true, 2, true, 4},
                {SymbolDisplay::ColoursAndSymbols, true, 1, true, 3},
                {SymbolDisplay::Colours, false, height, true, 1},
            };
            for (const auto& way : ways) {
                SCOPED_TRACE(testing::Message()
                             << "pattern " << pattern << " s " << s << " display "
                             << int(way.display) << " textures " << way.textures << " bands "
                             << way.bands << " only passed on " << way.onlyPassedOn << " window "
                             << way.windowRows);
                scene.in.symbolDisplay = way.display;
                scene.in.texturesShown = way.textures;
                scene.in.jointsShown = s % 2 == 1;
                const auto expected = random.Draw(width, height, true, 1);
                const size_t row = size_t(width) * 3;
                std::vector<uint8_t> copied(size_t(height) * row);
                std::vector<int> reports(size_t(height), 0);
                int parts = 0;
                std::mutex lock;
                scene.in.rowsDrawn = [&](int first, int end, const uint8_t* bytes) {
                    ASSERT_LE(0, first);
                    ASSERT_LT(first, end);
                    ASSERT_LE(end, height);
                    std::memcpy(copied.data() + size_t(first) * row, bytes,
                                size_t(end - first) * row);
                    std::lock_guard hold(lock);
                    ++parts;
                    for (int y = first; y < end; ++y) ++reports[size_t(y)];
                };
                scene.in.rowsOnlyPassedOn = way.onlyPassedOn;
                scene.in.windowRows = way.windowRows;
                const auto drawn = random.Draw(width, height, true, way.bands);
                scene.in.rowsDrawn = nullptr;
                scene.in.rowsOnlyPassedOn = false;
                scene.in.windowRows = 0;
                EXPECT_TRUE(copied == expected) << FirstDifference(expected, copied, width);
                EXPECT_EQ(std::count(reports.begin(), reports.end(), 1), height);
                // Passed on only, the raster holds its bytes from before the drawing.
                const std::vector<uint8_t> before(random.start.begin(),
                                                  random.start.begin() + ptrdiff_t(height * row));
                if (way.onlyPassedOn) {
                    EXPECT_TRUE(drawn == before);
                }
                if (way.bands == 1) {
                    EXPECT_GE(parts, 2);
                }
            }
        }
    }
}

}  // namespace
