// The renderer's walk and the hit test, on small designs with masks built here (a frame of
// joint around an inside of 1) unless a test needs the real ones.
#include "model/render/render.h"
#include "model/raster/limits.h"
#include "model/patterns/pattern_edges.h"
#include "model/render/render_rules.h"

#include "model/render/render_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace RenderTest;
using RenderRules::TilePlace;

TileRecord Whole(int colour) {
    return TileRecord::WholeTile(uint8_t(colour));
}

TileRecord Divided(int division, int absent, int a, int b, int c = 0, int d = 0) {
    return TileRecord{uint8_t(absent),
                      uint8_t(division),
                      {uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d)},
                      {0, 0, 0, 0}};
}

void FillWhole(Scene& scene) {
    for (int r = 0; r < scene.in.rows; ++r)
        for (int c = 0; c < scene.in.columns; ++c)
            scene.SetTile(c, r, Whole(r * scene.in.columns + c));
}

TEST(Render, SquaresDrawTilesInJointFramesAndOutsideBeyond) {
    Scene scene(3, 2, 10, PavingPattern::Squares);
    scene.UseFrameMasks();
    FillWhole(scene);
    scene.SetTile(1, 1, Whole(4));
    const auto grid = scene.Draw();
    ASSERT_EQ(grid.size(), 30u);
    EXPECT_EQ(grid[0], std::string(30, '#') + std::string(10, '~'));
    EXPECT_EQ(grid[1], "#00000000##11111111##22222222#~~~~~~~~~~");
    EXPECT_EQ(grid[11], "#33333333##44444444##55555555#~~~~~~~~~~");
    for (int y = 20; y < 30; ++y) EXPECT_EQ(grid[y], std::string(40, '~')) << y;

    // A tile left out is background over its whole cell, its frame included.
    scene.SetTile(1, 0, TileRecord{16, 0, {1, 1, 1, 1}, {0, 0, 0, 0}});
    const auto cut = scene.Draw();
    for (int y = 0; y < 10; ++y) EXPECT_EQ(cut[y].substr(10, 10), std::string(10, '.')) << y;
    EXPECT_EQ(cut[0].substr(0, 10), std::string(10, '#'));

    // Joints hidden: the frame takes the tile's colour.
    scene.in.jointsShown = false;
    EXPECT_EQ(scene.Draw()[0].substr(20, 10), std::string(10, '2'));
}

TEST(Render, ScrollingStartsAtTheFirstVisibleTile) {
    Scene scene(3, 2, 10, PavingPattern::Squares);
    scene.UseFrameMasks();
    FillWhole(scene);
    scene.in.firstColumn = 1;
    scene.in.firstRow = 1;
    const auto grid = scene.Draw();
    EXPECT_EQ(grid[1], "#44444444##55555555#" + std::string(20, '~'));
    EXPECT_EQ(grid[10], std::string(40, '~'));
}

TEST(Render, OverlappingRowsStartHalfwayAndStepBack) {
    // Squares45, s = 20, two rows: the first visible row shows its lower 10 pixel rows, the next
    // row starts 10 output rows above where the first ended, i.e. at the top.
    Scene scene(3, 2, 20, PavingPattern::Squares45);
    scene.UseFrameMasks();
    FillWhole(scene);
    scene.Output(80, 40);
    const auto grid = scene.Draw();
    // Row 1 is not shifted: its tiles start at x = 0 and its last column lies beyond the design.
    EXPECT_EQ(grid[1].substr(0, 40), "#333333333333333333##444444444444444444#");
    EXPECT_EQ(grid[1].substr(40, 40), std::string(40, '~'));
    EXPECT_EQ(grid[0].substr(0, 40), std::string(40, '#'));
    // Below the last tile row: the rest of the buffer, outside.
    EXPECT_EQ(grid[20], std::string(80, '~'));
    EXPECT_EQ(grid[39], std::string(80, '~'));

    // Three rows: row 1 is shifted (half a tile in), drawn over the lower half of row 0.
    Scene three(3, 3, 20, PavingPattern::Squares45);
    three.UseFrameMasks();
    FillWhole(three);
    three.Output(80, 60);
    const auto g3 = three.Draw();
    // Row 0 (not shifted) draws output rows 0..9 from its pixel row 9; row 1 starts at 0.
    EXPECT_EQ(g3[1].substr(0, 10), "333333333#");  // right half of tile (0, 1)
    EXPECT_EQ(g3[1].substr(10, 2), "#4");
    // Shifted row, last column: its right half lies beyond the design.
    EXPECT_EQ(g3[1].substr(30, 10), "#555555555");
    EXPECT_EQ(g3[1].substr(40), std::string(40, '~'));
    // Row 2 steps back 10 rows after row 1's 20: it starts at output row 10.
    EXPECT_EQ(g3[11].substr(0, 20), "#666666666666666666#");
}

TEST(Render, RowOverlapPerPattern) {
    using RenderRules::RowOverlap;
    EXPECT_EQ(RowOverlap(PavingPattern::Circles, 12, 6, false), 2);
    EXPECT_EQ(RowOverlap(PavingPattern::Circles, 13, 6, false), 1);
    EXPECT_EQ(RowOverlap(PavingPattern::Hexagons, 16, 8, false), 5);
    EXPECT_EQ(RowOverlap(PavingPattern::Hexagons, 12, 6, false), 3);
    EXPECT_EQ(RowOverlap(PavingPattern::Scales1, 13, 6, false), 6);
    EXPECT_EQ(RowOverlap(PavingPattern::Triangles, 10, 5, false), 10);
    EXPECT_EQ(RowOverlap(PavingPattern::Triangles, 10, 5, true), 0);
    EXPECT_EQ(RowOverlap(PavingPattern::Squares, 10, 5, false), 0);
    EXPECT_EQ(RowOverlap(PavingPattern::CrossedJoints, 10, 5, false), 0);

    // Circles, s = 12: the second tile row starts 2 output rows above the first row's end.
    Scene scene(2, 2, 12, PavingPattern::Circles);
    scene.UseFrameMasks();
    FillWhole(scene);
    scene.in.jointsShown = false;
    const auto grid = scene.Draw();
    // Row 0 (shifted, x from 6) draws output rows 0..5; row 1 from output row 4 on.
    EXPECT_EQ(grid[3][0], '0');
    EXPECT_EQ(grid[4][0], '2');
    EXPECT_EQ(grid[4 + 11][0], '2');
    EXPECT_EQ(grid[4 + 12][0], '~');
}

TEST(Render, TrianglesPairRowsFromTheFirstShiftedRow) {
    // Five rows: drawing starts at row 1; rows 1 and 2 share the first band of s output rows.
    Scene scene(2, 5, 10, PavingPattern::Triangles);
    scene.UseFrameMasks();
    FillWhole(scene);
    scene.in.jointsShown = false;
    scene.Output(30, 60);
    const auto grid = scene.Draw();
    // Row 2 (not shifted, drawn last in the band) covers the band from x = 0.
    EXPECT_EQ(grid[5].substr(0, 10), std::string(10, '4'));
    // Row 2 is one tile shorter: its last column lies beyond the design, over row 1.
    EXPECT_EQ(grid[5].substr(10, 5), std::string(5, '~'));
    // Rows 3 and 4 share the second band.
    EXPECT_EQ(grid[15].substr(0, 10), std::string(10, '8'));
    EXPECT_EQ(grid[25], std::string(30, '~'));

    // Scrolled down by one row, drawing starts at that row.
    scene.in.firstRow = 3;
    EXPECT_EQ(scene.Draw()[5].substr(0, 10), std::string(10, '8'));
}

TEST(Render, PreFillByPattern) {
    struct Case {
        PavingPattern pattern;
        char ground;
        char lastRow;
    };
    const Case cases[] = {
        {PavingPattern::Squares, '~', '~'},  {PavingPattern::Squares45, '.', '#'},
        {PavingPattern::Circles, '#', '#'},  {PavingPattern::Triangles, '.', '#'},
        {PavingPattern::Hexagons, '.', '.'}, {PavingPattern::Scales1, ',', ','},
        {PavingPattern::Scales2, '.', '.'},  {PavingPattern::CrossedJoints, '.', '.'},
    };
    for (const Case& c : cases) {
        // Masks of 0 only: the tiles leave the pre-fill as it is.
        Scene scene(2, 2, 10, c.pattern);
        scene.maskA.Create(0, 10, 10);
        scene.maskA.FillBytes(0);
        scene.maskB.Create(0, 10, 10);
        scene.maskB.FillBytes(0);
        scene.in.maskA = &scene.maskA;
        scene.in.maskB = &scene.maskB;
        scene.Output(20, 8);
        const auto grid = scene.Draw();
        EXPECT_EQ(grid[2][2], c.ground) << int(c.pattern);
        EXPECT_EQ(grid.back()[2], c.lastRow) << int(c.pattern);
    }
}

TEST(Render, SymbolsOverColoursAndTheSymbolsDisplay) {
    Scene scene(2, 1, 10, PavingPattern::Squares);
    scene.UseFrameMasks();
    scene.SetTile(0, 0, Whole(0));
    scene.SetTile(1, 0, Whole(1));
    scene.SymbolSquare(0, 0, 3, 6);  // colour 0: dark ink
    scene.SymbolSquare(0, 1, 3, 6);
    scene.inks[1] = int32_t(PixelCode::LightInk);
    scene.Output(20, 10);

    scene.in.symbolDisplay = SymbolDisplay::ColoursAndSymbols;
    auto grid = scene.Draw();
    EXPECT_EQ(grid[4], "#00ddd000##11lll111#");

    // Symbols only: everything but joints and dark ink is light ink.
    scene.in.symbolDisplay = SymbolDisplay::Symbols;
    grid = scene.Draw();
    EXPECT_EQ(grid[4], "#lldddlll##llllllll#");
    EXPECT_EQ(grid[0], std::string(20, '#'));

    // An ink code that is none of the three draws the default ink.
    scene.inks[1] = 77;
    scene.in.symbolDisplay = SymbolDisplay::ColoursAndSymbols;
    EXPECT_EQ(scene.Draw()[4].substr(10), "#11***111#");

    // An image smaller than the tile is read only where it has cells.
    CTileRaster& small = scene.symbolImages[0 * 256 + 0];
    small.Free();
    small.Create(0, 4, 4);
    small.FillBytes(1);
    grid = scene.Draw();
    EXPECT_EQ(grid[9].substr(0, 10), "##########");  // the tile's bottom row: a joint
    EXPECT_EQ(grid[3].substr(0, 10), "#ddd00000#");
}

// Counts of each character in a decoded picture.
int CountOf(const std::vector<std::string>& grid, char c) {
    int n = 0;
    for (const std::string& row : grid) n += int(std::count(row.begin(), row.end(), c));
    return n;
}

TEST(Render, DownwardTrianglesShowTheSymbolsOfSetOne) {
    // Row 0 (shifted, mask A: upward triangles) in colour 0 with dark ink, row 1 (mask B:
    // downward triangles) in colour 1 with light ink.
    Scene scene(3, 2, 12, PavingPattern::Triangles);
    for (int c = 0; c < 3; ++c) {
        scene.SetTile(c, 0, Whole(0));
        scene.SetTile(c, 1, Whole(1));
    }
    scene.inks[1] = int32_t(PixelCode::LightInk);
    scene.in.symbolDisplay = SymbolDisplay::ColoursAndSymbols;
    // Set 0 labels nothing, set 1 covers the whole tile: only the downward triangles show ink.
    for (int k = 0; k < 2; ++k) {
        scene.SymbolSquare(0, k, 0, 0, 0);
        scene.SymbolSquare(0, k, 0, 12, 1);
    }
    auto grid = scene.Draw();
    EXPECT_EQ(CountOf(grid, 'd'), 0);
    EXPECT_GT(CountOf(grid, 'l'), 0);
    EXPECT_EQ(CountOf(grid, '1'), 0);
    EXPECT_GT(CountOf(grid, '0'), 0);

    // The other way round: set 0 labels the upward triangles alone.
    for (int k = 0; k < 2; ++k) {
        scene.SymbolSquare(0, k, 0, 12, 0);
        scene.SymbolSquare(0, k, 0, 0, 1);
    }
    grid = scene.Draw();
    EXPECT_GT(CountOf(grid, 'd'), 0);
    EXPECT_EQ(CountOf(grid, 'l'), 0);
    EXPECT_GT(CountOf(grid, '1'), 0);
    EXPECT_EQ(CountOf(grid, '0'), 0);

    // Without set 1 every row takes set 0.
    scene.in.symbolImagesSet1 = nullptr;
    grid = scene.Draw();
    EXPECT_GT(CountOf(grid, 'd'), 0);
    EXPECT_GT(CountOf(grid, 'l'), 0);
    EXPECT_EQ(CountOf(grid, '0') + CountOf(grid, '1'), 0);
}

// Later tile rows paint over earlier ones only where their code is not "unchanged"; the symbols
// display turns the unchanged areas light where nothing was drawn yet, never over what an
// earlier row drew. So its dark symbol pixels are those of the colours-and-symbols display,
// in every pattern whose drawing does not read the colours back (all but Scales1). In
// Triangles the second row of a pair covers the first row's band whole.
TEST(Render, TheSymbolsDisplayKeepsTheSymbolsOfEarlierRows) {
    for (int pattern = 0; pattern < kPavingPatternCount; ++pattern) {
        if (PavingPattern(pattern) == PavingPattern::Scales1) continue;
        for (const bool shortcuts : {true, false}) {
            Scene scene(4, 4, 12, PavingPattern(pattern));
            // Colours 0 to 16 but 13, which decodes as the dark ink's character.
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    scene.SetTile(c, r, Whole(r * 4 + c + (r * 4 + c >= 13)));
            for (int k = 0; k < 17; ++k) {
                scene.SymbolSquare(0, k, 2, 10, 0);
                scene.SymbolSquare(0, k, 3, 9, 1);
            }
            scene.in.shortcuts = shortcuts;
            scene.in.symbolDisplay = SymbolDisplay::ColoursAndSymbols;
            const auto coloured = scene.Draw();
            scene.in.symbolDisplay = SymbolDisplay::Symbols;
            const auto symbols = scene.Draw();
            ASSERT_GT(CountOf(coloured, 'd'), 0);
            for (size_t y = 0; y < symbols.size(); ++y)
                for (size_t x = 0; x < symbols[y].size(); ++x) {
                    const char c = symbols[y][x];
                    ASSERT_EQ(c == 'd', coloured[y][x] == 'd')
                        << "pattern " << pattern << " shortcuts " << shortcuts << " x " << x
                        << " y " << y << "\n"
                        << Join(symbols) << "\n"
                        << Join(coloured);
                    ASSERT_TRUE(c == 'd' || c == 'l' || c == '#') << c;
                }
        }
    }
}

TEST(Render, SetOneIsReadForTrianglesOnly) {
    // Other patterns build no set 1: its empty images never hide the labels of set 0.
    Scene scene(3, 2, 12, PavingPattern::Squares45);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) scene.SetTile(c, r, Whole(0));
    scene.in.symbolDisplay = SymbolDisplay::ColoursAndSymbols;
    scene.SymbolSquare(0, 0, 0, 12, 0);
    scene.SymbolSquare(0, 0, 0, 0, 1);
    EXPECT_EQ(CountOf(scene.Draw(), '0'), 0);
}

TEST(Render, TexturesDrawLoadedTilesAndPaletteColoursOtherwise) {
    Scene scene(3, 1, 10, PavingPattern::Squares);
    scene.UseFrameMasks();
    scene.in.paletteKind = PaletteKind::Textured10;
    scene.in.texturesShown = true;
    scene.Output(30, 10);
    // Colour 1 is textured; tile colour 1 is the same colour, so its tiles are (1 x 10 + v) x 4
    // + turns. Loaded: variant 9, no turn (index 76); not loaded: variant 0 (index 40).
    scene.named[1] = true;
    scene.Textures(200, {76});
    scene.SetTile(0, 0, TileRecord{0, 0, {1, 1, 1, 1}, {36, 0, 0, 0}});   // variant 9
    scene.SetTile(1, 0, TileRecord{0, 0, {1, 1, 1, 1}, {0, 0, 0, 0}});    // variant 0: unloaded
    scene.SetTile(2, 0, TileRecord{0, 0, {1, 1, 1, 1}, {252, 0, 0, 0}});  // variant 63 -> 9
    auto grid = scene.Draw();
    EXPECT_EQ(grid[4], "#TTTTTTTT##11111111##TTTTTTTT#");

    // Textures hidden, a colour without a texture name, or a custom palette: palette colours.
    scene.in.texturesShown = false;
    EXPECT_EQ(scene.Draw()[4], "#11111111##11111111##11111111#");
    scene.in.texturesShown = true;
    scene.in.paletteKind = PaletteKind::Custom;
    EXPECT_EQ(scene.Draw()[4], "#11111111##11111111##11111111#");
    scene.in.paletteKind = PaletteKind::Textured10;
    scene.named[1] = false;
    EXPECT_EQ(scene.Draw()[4], "#11111111##11111111##11111111#");
    scene.named[1] = true;

    // A cache shorter than the index, and a texture tile smaller than the tile: palette
    // colours where the tile has no pixel, nothing read past its end.
    scene.Textures(50, {});
    EXPECT_EQ(scene.Draw()[4], "#11111111##11111111##11111111#");
    scene.Textures(200, {});
    scene.textureTiles[76].Create(1, 4, 4);
    scene.textureTiles[76].FillRgb(TexturePixel(0));
    grid = scene.Draw();
    EXPECT_EQ(grid[2].substr(0, 10), "#TTT11111#");  // tile pixel row s - 1 - y = 2
    EXPECT_EQ(grid[4].substr(0, 10), "#11111111#");
}

// Row copies and colour runs write exactly what the pixel-by-pixel drawing writes: a design
// of whole tiles where single tiles are divided (so output rows of one tile row differ in one
// tile only), with pieces and tiles left out, below a row of diagonal halves, in every pattern
// and display, joints on and off.
TEST(Render, ShortcutsDrawTheSamePixels) {
    const int columns = 6;
    const int rows = 5;
    for (int pattern = 0; pattern < kPavingPatternCount; ++pattern) {
        for (const int s : {4, 10, 13}) {
            for (const SymbolDisplay display : {SymbolDisplay::Colours, SymbolDisplay::Symbols}) {
                for (const int scroll : {0, 1}) {
                    for (const bool joints : {true, false}) {
                        Scene scene(columns, rows, s, PavingPattern(pattern));
                        FillWhole(scene);
                        // Diagonal halves in row 0: what later rows leave unchanged differs there
                        // from one output row to the next.
                        for (int c = 0; c < columns; ++c)
                            scene.SetTile(c, 0, Divided(1, 0, 20 + c, 30 - c));
                        scene.SetTile(2, 1, Divided(1, 0, 3, 4));
                        scene.SetTile(4, 1, Divided(2, 1, 5, 6));
                        scene.SetTile(1, 2, Divided(3, 0, 7, 8));
                        scene.SetTile(3, 2, Divided(4, 2, 9, 10));
                        scene.SetTile(0, 3, Divided(5, 6, 11, 12, 13, 14));
                        scene.SetTile(4, 3, Divided(6, 3, 15, 16, 17, 18));
                        scene.SetTile(2, 4, TileRecord{16, 0, {1, 1, 1, 1}, {0, 0, 0, 0}});
                        ApplyPatternEdges(scene.design, pattern, columns, rows, -1, -1);
                        scene.in.symbolDisplay = display;
                        scene.in.firstColumn = scroll;
                        scene.in.firstRow = scroll;
                        scene.in.jointsShown = joints;
                        const std::string where =
                            "pattern " + std::to_string(pattern) + " s " + std::to_string(s) +
                            " display " + std::to_string(int(display)) + " scroll " +
                            std::to_string(scroll) + " joints " + std::to_string(joints);
                        scene.Output((columns + 1) * s, (rows + 1) * s);
                        const auto direct = [&] {
                            scene.in.shortcuts = false;
                            return scene.Draw();
                        }();
                        scene.Output((columns + 1) * s, (rows + 1) * s);
                        scene.in.shortcuts = true;
                        EXPECT_EQ(Join(scene.Draw()), Join(direct)) << where;
                    }
                }
            }
        }
    }
}

TEST(Render, DesignCountsBeyondTheRasterAreClampedAndOddDivisionsAreWhole) {
    Scene scene(2, 1, 10, PavingPattern::Squares);
    scene.UseFrameMasks();
    scene.SetTile(0, 0, Divided(9, 0, 3, 4));
    scene.SetTile(1, 0, Whole(5));
    scene.in.columns = 50;
    scene.in.rows = 50;
    const auto grid = scene.Draw();
    EXPECT_EQ(grid[4], "#33333333##55555555#~~~~~~~~~~");
    EXPECT_EQ(grid[12], std::string(30, '~'));

    scene.in.design = nullptr;
    EXPECT_EQ(scene.Draw()[4], std::string(30, '~'));
}

// Tile sizes past the limit (a damaged file, a runaway zoom) and rasters that do not hold their
// cells draw nothing and say so, at once; the limit itself draws.
TEST(Render, OutOfRangeInputsFailAndDrawNothing) {
    Scene scene(2, 2, 10, PavingPattern::Hexagons);
    scene.UseFrameMasks();
    FillWhole(scene);
    scene.Output(16, 16);
    const auto untouched = Decode(scene.out, scene.colours);
    for (int s : {0, -3, kMaxTilePixels + 1, 200000, 2000000000}) {
        scene.in.tileSize = s;
        EXPECT_FALSE(scene.out.Render(scene.in)) << s;
        EXPECT_EQ(Decode(scene.out, scene.colours), untouched) << s;
    }
    scene.in.tileSize = kMaxTilePixels;
    EXPECT_TRUE(scene.out.Render(scene.in));
    EXPECT_NE(Decode(scene.out, scene.colours), untouched);

    scene.in.tileSize = 10;
    scene.Output(16, 16);
    scene.design.width = 400;  // past its buffer
    EXPECT_FALSE(scene.out.Render(scene.in));
    EXPECT_EQ(Decode(scene.out, scene.colours), untouched);
    scene.design.width = 8;
    scene.out.count = 17 * 16;
    EXPECT_FALSE(scene.out.Render(scene.in));
    scene.out.count = 16 * 16;
    EXPECT_TRUE(scene.out.Render(scene.in));
}

TEST(LocateQuarter, QuartersAndTrianglesFollowThePieces) {
    struct Case {
        int kind, s, x, y, want;
    };
    const Case cases[] = {
        {1, 10, 7, 8, 4},  // right half, upper half
        {5, 10, 2, 8, 1},
        {1, 10, 7, 1, 2},
        {1, 10, 2, 1, 3},
        {1, 10, 2, 5, 1},  // y = s div 2 is the upper quarter's first row
        {1, 10, 5, 4, 2},  // x = s div 2 is the right quarter's first column
        {1, 10, 4, 4, 3},
        {1, 13, 6, 6, 4},
        {1, 13, 5, 5, 3},
        {3, 10, 5, 9, 1},
        {6, 10, 5, 0, 2},
        {3, 10, 0, 5, 3},
        {3, 10, 9, 5, 4},
        {3, 10, 4, 4, 3},  // on the rising diagonal, below the falling one:
                           // left (D)
        {3, 10, 5, 4, 4},  // x + y = s - 1 lies above the falling cut: right (A)
        {3, 10, 4, 5, 1},
        {0, 10, 9, 9, 1},
        {2, 10, 9, 9, 1},
        {4, 10, 9, 9, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTileRaster::LocateQuarter(c.kind, c.s, c.x, c.y), c.want)
            << c.kind << " " << c.s << " " << c.x << "," << c.y;
}

// The pixels of every tile colour: the tile whose colour is drawn nearest its pixels' centre.
struct DrawnTile {
    int colour;
    int x, y;
};

std::vector<DrawnTile> TileCentres(const std::vector<std::string>& grid, int tiles) {
    std::vector<DrawnTile> found;
    for (int k = 0; k < tiles; ++k) {
        const char ch = k < 10 ? char('0' + k) : char('a' + k - 10);
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < int(grid.size()); ++y)
            for (int x = 0; x < int(grid[y].size()); ++x)
                if (grid[y][x] == ch) sx += x, sy += y, ++n;
        if (n == 0) continue;
        const double cx = sx / n, cy = sy / n;
        DrawnTile best{k, -1, -1};
        double bestD = 1e18;
        for (int y = 0; y < int(grid.size()); ++y)
            for (int x = 0; x < int(grid[y].size()); ++x) {
                const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (grid[y][x] == ch && d < bestD) bestD = d, best.x = x, best.y = y;
            }
        found.push_back(best);
    }
    return found;
}

TEST(RenderLocate, ProbeAtTheCentreOfEveryDrawnTileFindsThatTile) {
    for (int p = 0; p < kPavingPatternCount; ++p)
        for (int s : {10, 13}) {
            Scene scene(4, 3, s, PavingPattern(p));
            FillWhole(scene);
            const auto centres = TileCentres(scene.Draw(), 12);
            EXPECT_GE(centres.size(), 3u) << p;
            // One tile takes the colour of the old probe, so the picture holds it wherever
            // that tile is drawn: matching by colour would find it everywhere.
            scene.palette[5] = {41, 42, 43, 0};
            scene.Draw();
            scene.in.locate = true;
            for (const DrawnTile& t : centres) {
                LocateResult result;
                result.x = result.y = -1;
                scene.in.located = &result;
                scene.in.probeX = t.x;
                scene.in.probeY = t.y;
                scene.out.Render(scene.in);
                EXPECT_EQ(result.row * 4 + result.column, t.colour)
                    << "pattern " << p << " s " << s << " at " << t.x << "," << t.y;
                EXPECT_NE(result.x, -1);
            }
        }
}

TEST(RenderLocate, OutputsAndTheMark) {
    Scene scene(3, 2, 10, PavingPattern::Squares);
    scene.UseFrameMasks();
    FillWhole(scene);
    scene.Draw();
    LocateResult result;
    scene.in.locate = true;
    scene.in.located = &result;
    scene.in.quarterKind = 1;
    scene.in.probeX = 17;  // tile (1, 1), x = 7
    scene.in.probeY = 12;  // y = 7
    scene.out.Render(scene.in);
    EXPECT_EQ(result.column, 1);
    EXPECT_EQ(result.row, 1);
    EXPECT_EQ(result.x, 10);
    // (height + y - (count - index) div width - s - 1): 30 + 7 - (1200 - 497) / 40 - 11 = 9.
    EXPECT_EQ(result.y, 9);
    EXPECT_EQ(result.quarter, 4);
    const auto grid = Decode(scene.out, scene.colours);
    EXPECT_EQ(grid[12][17], '@');
    EXPECT_EQ(grid[12][16], '4');  // nothing else is drawn

    // The joint frame is part of the tile; the outside is no tile: the outputs stay.
    LocateResult none;
    scene.in.located = &none;
    scene.in.probeX = 35;
    scene.in.probeY = 5;
    scene.out.Render(scene.in);
    EXPECT_EQ(none.x, -1);
    EXPECT_EQ(none.y, -1);
    scene.in.probeX = 10;
    scene.out.Render(scene.in);
    EXPECT_EQ(none.column, 1);

    // An absent piece is no drawn piece, but its tile and piece are told apart from the
    // outside: the region tools put it back.
    scene.SetTile(0, 0, Divided(4, 1, 7, 8));  // only A (right half) present
    LocateResult half;
    scene.in.located = &half;
    scene.in.probeX = 2;
    scene.in.probeY = 5;
    scene.out.Render(scene.in);
    EXPECT_EQ(half.x, -1);
    EXPECT_TRUE(half.found);
    EXPECT_FALSE(half.present);
    EXPECT_EQ(half.piece, 1);
    EXPECT_EQ(half.top, 0);
    scene.in.probeX = 7;
    scene.out.Render(scene.in);
    EXPECT_EQ(half.column, 0);
    EXPECT_EQ(half.x, 0);
    EXPECT_TRUE(half.present);
    EXPECT_EQ(half.piece, 0);

    // A probe outside the raster finds nothing and writes nothing.
    LocateResult beyond;
    scene.in.located = &beyond;
    scene.in.probeX = 40;
    scene.out.Render(scene.in);
    EXPECT_EQ(beyond.x, -1);
}

// At tile sizes 2 and 3 the first tile of a shifted row starts one pixel left of the output:
// found all the same, with its left edge at -1.
TEST(RenderLocate, ATileCutOffOnTheLeftIsFound) {
    for (int s : {2, 3}) {
        Scene scene(6, 6, s, PavingPattern::Hexagons);
        FillWhole(scene);
        scene.Output(12, 12);
        scene.Draw();
        scene.in.locate = true;
        bool cutOff = false;
        for (int y = 0; y < 12; ++y) {
            LocateResult result;
            scene.in.located = &result;
            scene.in.probeX = 0;
            scene.in.probeY = y;
            scene.out.Render(scene.in);
            if (!result.found) continue;
            EXPECT_TRUE(result.present);
            EXPECT_EQ(result.column, 0);
            EXPECT_LE(result.top, y);
            EXPECT_GT(result.top + s, y);
            cutOff = cutOff || result.x == -1;
        }
        EXPECT_TRUE(cutOff) << s;
    }
}

TEST(RenderLocate, LaterRowsDrawnOnTopAreFound) {
    // Squares45: the lower half of row 0 lies under the upper half of row 1.
    Scene scene(3, 3, 20, PavingPattern::Squares45);
    scene.UseFrameMasks();
    FillWhole(scene);
    scene.Output(80, 60);
    const auto grid = scene.Draw();
    ASSERT_EQ(grid[5][15], '4');
    LocateResult result;
    scene.in.locate = true;
    scene.in.located = &result;
    scene.in.probeX = 15;
    scene.in.probeY = 5;
    scene.out.Render(scene.in);
    EXPECT_EQ(result.row, 1);
    EXPECT_EQ(result.column, 1);
}

}  // namespace
