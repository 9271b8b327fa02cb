/*
 * Tests C2Palette::BuildSymbolImages, which draws a label image for each used colour, tile
 * division and mask set, then stores an ink choice per colour. BoxRasteriser replaces the real
 * text drawer with solid rectangles, so sizes and positions can be checked exactly. Build gathers
 * the design palette, tile palette, per-colour piece counts and rasteriser, and Run passes them
 * all in one call. Each test reads images back through SymbolImage(set, division, colour) and
 * counts inked cells, checks single bytes, or checks them against the tile's mask.
 */
#include "model/palette/symbol_images.h"
#include "model/raster/limits.h"
#include "model/palette/palette.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

// Glyphs are rectangles: each character is h / 2 pixels wide and h high, h the font's height.
class BoxRasteriser : public SymbolTextRasteriser {
  public:
    // Logs height, text and face for every measure the code under test makes, so a test can read
    // the order of sizes tried. The width is characters times max(1, h / 2): "7" at -16 gives 8 x
    // 16.
    QSize Measure(const LogFontRecord& font, const QString& text) override {
        heights.push_back(font.lfHeight);
        texts.push_back(text);
        faces.push_back(font.FaceName());
        const int h = std::abs(font.lfHeight);
        return QSize(int(text.size()) * std::max(1, h / 2), h);
    }
    // Draw measures again to get the same box, then pops those three entries, so the logs hold
    // only the code's own Measure calls. Ink starts at cell (0, 0) and is clipped to the raster.
    void Draw(const LogFontRecord& font, const QString& text, CTileRaster& cells) override {
        const QSize size = Measure(font, text);
        heights.pop_back();
        texts.pop_back();
        faces.pop_back();
        for (int y = 0; y < std::min(size.height(), cells.height); ++y)
            for (int x = 0; x < std::min(size.width(), cells.width); ++x) cells.SetByte(x, y, 1);
    }
    std::vector<int> heights;
    std::vector<QString> texts;
    std::vector<QString> faces;
};

// Masks of s x s cells, row 0 at the tile's bottom.
CTileRaster Mask(int s, const std::function<bool(int x, int y)>& inside) {
    CTileRaster m;
    m.Create(0, s, s);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) m.SetByte(x, y, inside(x, y) ? 1 : 0);
    return m;
}
CTileRaster FullMask(int s) {
    return Mask(s, [](int, int) { return true; });
}
// The upward triangle (0, 0), (s / 2, s), (s, 0), or the downward one.
CTileRaster TriangleMask(int s, bool upward) {
    return Mask(s, [=](int x, int y) {
        const int row = upward ? y : s - 1 - y;
        // A cell is inside when its centre x + 0.5 is within half the remaining width of the
        // middle. For s = 48, upward row 0 covers all 48 columns, while row 47 keeps only columns
        // 23 and 24.
        return std::abs(x + 0.5 - s / 2.0) <= (s - row) / 2.0;
    });
}

// Counts nonzero bytes over all count cells, whatever their value.
int InkCells(const CTileRaster& image) {
    int n = 0;
    for (int i = 0; i < image.count; ++i) n += image.data[i] != 0;
    return n;
}

// Every inked image cell (row 0 at the top) lies inside the mask (row 0 at the bottom).
bool InsideMask(const CTileRaster& image, const CTileRaster& mask) {
    // Image row y is compared with mask row height - 1 - y, because the two count rows from
    // opposite edges.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.GetByte(x, y) && !mask.GetByte(x, image.height - 1 - y)) return false;
    return true;
}

// Five 256-entry use counts per colour, whose data pointers View passes in the order whole,
// straight, diagonal, quarters, triangles; All marks a colour used in every kind.
struct Counts {
    std::array<int, 256> whole{}, straight{}, diagonal{}, quarters{}, triangles{};
    SymbolPieceCounts View() const {
        return {whole.data(), straight.data(), diagonal.data(), quarters.data(), triangles.data()};
    }
    void All(int colour) {
        whole[colour] = straight[colour] = diagonal[colour] = quarters[colour] = triangles[colour] =
            1;
    }
};

// Defaults to the coloured display, colour-index labels and 256 tile colours; each test changes
// only what it checks.
struct Build {
    C2Palette design;
    C2Palette tiles;
    int tileColours = 256;
    Counts counts;
    BoxRasteriser boxes;
    SymbolDisplay display = SymbolDisplay::ColoursAndSymbols;
    PrintLabelMode mode = PrintLabelMode::ColourIndex;

    void Run(int colourCount, int s, PavingPattern pattern, const CTileRaster& a,
             const CTileRaster& b) {
        design.BuildSymbolImages(display, colourCount, s, mode, tiles, tileColours, pattern, a, b,
                                 counts.View(), boxes);
    }
    // With no masks given, both sets get the same full s x s mask.
    void Run(int colourCount, int s, PavingPattern pattern = PavingPattern::Squares) {
        const CTileRaster full = FullMask(s);
        Run(colourCount, s, pattern, full, full);
    }
};

TEST(SymbolImages, LabelTextsByMode) {
    struct Case {
        PrintLabelMode mode;
        QString symbol;
        int tileColours;
        QString text;
    };
    // Tile colour 5 matches design colour 1, so tile-number mode labels it "5" until tileColours 5
    // puts index 5 out of range. A symbol that is blank or empty falls back to "?".
    const Case cases[] = {
        {PrintLabelMode::ColourIndex, QString(), 256, QStringLiteral("1")},
        {PrintLabelMode::TileNumber, QString(), 256, QStringLiteral("5")},
        // The only equal tile colour lies beyond the tile colour count.
        {PrintLabelMode::TileNumber, QString(), 5, QStringLiteral("?")},
        {PrintLabelMode::Symbol, QStringLiteral("Zr"), 256, QStringLiteral("Zr")},
        {PrintLabelMode::Symbol, QStringLiteral(" "), 256, QStringLiteral("?")},
        {PrintLabelMode::Symbol, QString(), 256, QStringLiteral("?")},
    };
    for (const Case& c : cases) {
        Build b;
        b.mode = c.mode;
        b.tileColours = c.tileColours;
        b.design.colours[1] = {40, 50, 60, 0};
        b.design.symbols[1] = c.symbol;
        b.tiles.colours[5] = {40, 50, 60, 0};
        // Only a whole-division count above zero makes colour 1 get image (0, 0, 1); colourCount 2
        // includes it.
        b.counts.whole[1] = 3;
        b.Run(2, 40);
        ASSERT_FALSE(b.boxes.texts.empty());
        EXPECT_EQ(b.boxes.texts.back(), c.text);
        EXPECT_GT(InkCells(b.design.SymbolImage(0, 0, 1)), 0);
    }
}

TEST(SymbolImages, ShrinksUntilTheLabelFitsAndKeepsTheStoredFont) {
    Build b;
    b.mode = PrintLabelMode::Symbol;
    b.design.symbols[0] = QStringLiteral("7");
    b.design.symbolFonts[0].lfHeight = -33;
    b.design.symbolFonts[0].SetFaceName(QStringLiteral("Own face"));
    b.counts.whole[0] = 1;
    // The stored font height -33 is not the starting size; the search starts from the tile size.
    b.Run(1, 20);
    // 20 and 18 reach 0.9 x 20; 16 fits: start height minus 4.
    EXPECT_EQ(b.boxes.heights, (std::vector<int>{-20, -18, -16}));
    EXPECT_EQ(b.boxes.faces.back(), QStringLiteral("Own face"));
    EXPECT_EQ(b.design.symbolFonts[0].lfHeight, -33);

    // An 8 x 16 box centred in the 20 x 20 image: columns 6..13, rows 2..17.
    const CTileRaster& image = b.design.SymbolImage(0, 0, 0);
    ASSERT_EQ(image.width, 20);
    // 8 x 16 gives 128 cells, one box and no other ink.
    EXPECT_EQ(InkCells(image), 8 * 16);
    EXPECT_EQ(image.GetByte(6, 2), 1);
    EXPECT_EQ(image.GetByte(13, 17), 1);
    EXPECT_EQ(image.GetByte(5, 2), 0);
    EXPECT_EQ(image.GetByte(14, 17), 0);
}

TEST(SymbolImages, ColourFillDrawsNothingAndKeepsInks) {
    Build b;
    b.mode = PrintLabelMode::ColourFill;
    // The ink is preset to the default so the test can show that colour-fill mode leaves it
    // untouched.
    b.design.symbolInks[0] = kSymbolInkDefault;
    b.counts.All(0);
    b.Run(1, 32);
    for (int d = 0; d < kTileDivisionCount; ++d) {
        const CTileRaster& image = b.design.SymbolImage(0, d, 0);
        ASSERT_NE(image.data, nullptr) << d;
        EXPECT_EQ(InkCells(image), 0) << d;
    }
    EXPECT_EQ(b.design.symbolInks[0], kSymbolInkDefault);
}

TEST(SymbolImages, TinyTilesGiveBlankImages) {
    // Tiles of 1 to 3 pixels still get an allocated image of the tile's width, but it has no ink.
    for (int s : {1, 2, 3}) {
        Build b;
        b.counts.whole[0] = 1;
        b.Run(1, s);
        const CTileRaster& image = b.design.SymbolImage(0, 0, 0);
        ASSERT_NE(image.data, nullptr) << s;
        EXPECT_EQ(image.width, s);
        EXPECT_EQ(InkCells(image), 0) << s;
    }
}

TEST(SymbolImages, TileSizesPastTheLimitBuildNothingAndFail) {
    // 0 is below the range and kMaxTilePixels + 1 is just past it. 46341 squared, 2147488281,
    // overflows a 32-bit int. In each case the call returns false and leaves no image.
    for (int s : {0, kMaxTilePixels + 1, 46341, 2000000000}) {
        Build b;
        b.counts.whole[0] = 1;
        const CTileRaster none;
        EXPECT_FALSE(b.design.BuildSymbolImages(b.display, 1, s, b.mode, b.tiles, b.tileColours,
                                                PavingPattern::Squares, none, none,
                                                b.counts.View(), b.boxes))
            << s;
        EXPECT_EQ(b.design.SymbolImage(0, 0, 0).data, nullptr) << s;
    }
    Build b;
    b.counts.whole[0] = 1;
    // A size inside the limit builds normally, so the failures above come from the size alone.
    b.Run(1, 64);
    EXPECT_NE(b.design.SymbolImage(0, 0, 0).data, nullptr);
}

TEST(SymbolImages, ImagesOnlyForUsedDivisionsAndColours) {
    Build b;
    // Triangle counts fill division 6 only; every other division of colour 0 stays null.
    b.counts.triangles[0] = 2;
    // Colour 3 lies past colourCount 2, so it gets no image and its preset ink stays as it is.
    b.counts.whole[3] = 1;  // beyond the colour count
    b.design.symbolInks[3] = kSymbolInkDefault;
    b.Run(2, 40);
    for (int d = 0; d < kTileDivisionCount; ++d) {
        EXPECT_EQ(b.design.SymbolImage(0, d, 0).data != nullptr, d == 6) << d;
    }
    EXPECT_GT(InkCells(b.design.SymbolImage(0, 6, 0)), 0);
    EXPECT_EQ(b.design.SymbolImage(0, 0, 3).data, nullptr);
    EXPECT_EQ(b.design.symbolInks[3], kSymbolInkDefault);
    EXPECT_EQ(b.design.SymbolImage(1, 6, 0).data, nullptr);  // one set outside triangles
}

TEST(SymbolImages, InkFollowsTheColoursBrightness) {
    struct Case {
        PaletteEntry colour;
        SymbolDisplay display;
        int32_t ink;
    };
    // Black on the coloured display takes light ink and white takes dark. With symbols only, black
    // still takes dark ink.
    const Case cases[] = {
        {{0, 0, 0, 0}, SymbolDisplay::ColoursAndSymbols, kSymbolInkLight},
        {{255, 255, 255, 0}, SymbolDisplay::ColoursAndSymbols, kSymbolInkDark},
        {{0, 0, 0, 0}, SymbolDisplay::Symbols, kSymbolInkDark},
    };
    for (const Case& c : cases) {
        Build b;
        b.display = c.display;
        b.design.colours[0] = c.colour;
        b.counts.whole[0] = 1;
        b.Run(1, 30);
        EXPECT_EQ(b.design.symbolInks[0], c.ink);
    }
}

// The fit test reads the mask with its rows from the tile's bottom: a mask whose lower half
// alone is inside takes the scales label below the centre and refuses the one above it.
TEST(SymbolImages, FitTestReadsMaskRowsFromTheBottom) {
    const int s = 40;
    // y < s / 2 is the lower half, because mask row 0 is the tile's bottom.
    const CTileRaster lowerHalf = Mask(s, [=](int, int y) { return y < s / 2; });
    Build below;
    below.counts.whole[0] = 1;
    below.Run(1, s, PavingPattern::Scales1, lowerHalf, lowerHalf);
    const CTileRaster& fitted = below.design.SymbolImage(0, 0, 0);
    EXPECT_GT(InkCells(fitted), 0);
    EXPECT_TRUE(InsideMask(fitted, lowerHalf));

    Build above;
    above.counts.whole[0] = 1;
    above.Run(1, s, PavingPattern::Scales2, lowerHalf, lowerHalf);
    // Scales2 places the label above the centre, where this mask is empty, so the label is refused
    // and the image stays blank.
    EXPECT_EQ(InkCells(above.design.SymbolImage(0, 0, 0)), 0);
}

// Every pattern and division: a label that fits lies inside the tile's shape, and the
// triangles pattern gets its two sets, each inside its own triangle.
TEST(SymbolImages, FittedLabelsStayInsideTheShape) {
    const int s = 48;
    for (int p = 0; p < kPavingPatternCount; ++p) {
        const PavingPattern pattern = PavingPattern(p);
        const bool triangles = pattern == PavingPattern::Triangles;
        const CTileRaster a = triangles ? TriangleMask(s, true) : FullMask(s);
        const CTileRaster b = triangles ? TriangleMask(s, false) : FullMask(s);
        Build build;
        build.counts.All(4);
        build.Run(5, s, pattern, a, b);
        // Only the triangles pattern has a second set, checked against the downward mask b.
        for (int set = 0; set < (triangles ? 2 : 1); ++set) {
            for (int d = 0; d < kTileDivisionCount; ++d) {
                const CTileRaster& image = build.design.SymbolImage(set, d, 4);
                ASSERT_NE(image.data, nullptr) << p << " " << set << " " << d;
                EXPECT_GT(InkCells(image), 0) << p << " " << set << " " << d;
                EXPECT_TRUE(InsideMask(image, set == 0 ? a : b)) << p << " " << set << " " << d;
            }
        }
    }
}

TEST(SymbolImages, QuarterLabelsSitInTheFourQuarters) {
    Build b;
    b.counts.quarters[9] = 1;
    b.Run(10, 40);
    // Division 5 holds the quarter labels for colour 9.
    const CTileRaster& image = b.design.SymbolImage(0, 5, 9);
    int perQuarter[2][2] = {};
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) perQuarter[y / 20][x / 20] += image.GetByte(x, y);
    const int all = InkCells(image);
    ASSERT_GT(all, 0);
    for (auto& row : perQuarter)
        for (int n : row) EXPECT_EQ(n, all / 4);
}

TEST(SymbolImages, RealFontDrawsInsideTheTile) {
    // The real Qt rasteriser: at -20 its measured height is at least 20 pixels, and the default
    // face is checked by name.
    QtSymbolRasteriser rasteriser;
    LogFontRecord font;
    C2Palette::DefaultSymbolFont(font);
    font.lfHeight = -20;
    const QSize extent = rasteriser.Measure(font, QStringLiteral("12"));
    EXPECT_GT(extent.width(), 0);
    EXPECT_GE(extent.height(), 20);
    EXPECT_EQ(font.FaceName(), QStringLiteral("Arial Unicode MS"));

    C2Palette design, tiles;
    Counts counts;
    counts.whole[12] = 1;
    counts.quarters[12] = 1;
    const CTileRaster full = FullMask(32);
    // Colour 12 is used whole and in quarters, so colourCount 13 must reach index 12.
    design.BuildSymbolImages(SymbolDisplay::ColoursAndSymbols, 13, 32, PrintLabelMode::ColourIndex,
                             tiles, 256, PavingPattern::Squares, full, full, counts.View(),
                             rasteriser);
    const int whole = InkCells(design.SymbolImage(0, 0, 12));
    const int quarters = InkCells(design.SymbolImage(0, 5, 12));
    EXPECT_GT(whole, 10);
    EXPECT_GT(quarters, 10);
    // Real glyphs leave most of the tile empty, so the whole label inks less than half of 32 x 32.
    EXPECT_LT(whole, 32 * 32 / 2);
    // A colour's own symbol in a face that is not installed still draws.
    design.symbols[12] = QString::fromUtf8("\u00c9\u4e2d");
    design.symbolFonts[12].SetFaceName(QStringLiteral("No Such Face"));
    design.BuildSymbolImages(SymbolDisplay::ColoursAndSymbols, 13, 32, PrintLabelMode::Symbol,
                             tiles, 256, PavingPattern::Squares, full, full, counts.View(),
                             rasteriser);
    EXPECT_GT(InkCells(design.SymbolImage(0, 0, 12)), 10);
    EXPECT_EQ(design.symbolFonts[12].FaceName(), QStringLiteral("No Such Face"));
}

}  // namespace
