// Symbol images: for each design colour and tile division in use, a mask image of the tile's
// size holding the colour's label once per piece, in a font height that shrinks until the
// label fits the tile's shape. The layout rules are here; C2Palette::BuildSymbolImages runs
// them over a text rasteriser.
#pragma once

#include "model/raster/numeric.h"
#include "platform/logfont.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class CTileRaster;

// The symbol display mode of the view.
enum class SymbolDisplay : int {
    Colours = 0,
    Symbols = 1,
    ColoursAndSymbols = 2,
};

// What a tile's label shows.
enum class PrintLabelMode : int {
    ColourIndex = 0,
    TileNumber = 1,
    Symbol = 2,
    ColourFill = 3,
};

// Piece counts per colour (the document's colour statistics), as the symbol images need them.
// A null table counts 0 for every colour.
struct SymbolPieceCounts {
    const int* whole = nullptr;
    const int* straightHalves = nullptr;    // divisions 3 and 4
    const int* diagonalHalves = nullptr;    // divisions 1 and 2
    const int* quarters = nullptr;          // division 5
    const int* quarterTriangles = nullptr;  // division 6

    // The count that decides whether colour i gets an image for the division.
    int For(int division, int colour) const;
};

// Symbol ink codes (the renderer's colour codes).
constexpr int32_t kSymbolInkDefault = -4;
constexpr int32_t kSymbolInkDark = -6;
constexpr int32_t kSymbolInkLight = -7;

// Draws label texts. Coordinates are pixels with (0, 0) at the top left.
class SymbolTextRasteriser {
  public:
    virtual ~SymbolTextRasteriser() = default;
    // The text's extent in the font: advance width and cell height (ascent plus descent).
    virtual QSize Measure(const LogFontRecord& font, const QString& text) = 0;
    // Draws the text with its top-left corner at (0, 0) into cells (a mode-0 raster, row 0 at
    // the top, already created): 1 where a pixel is inked, 0 elsewhere.
    virtual void Draw(const LogFontRecord& font, const QString& text, CTileRaster& cells) = 0;
};

// The rasteriser over QImage and QPainter: black on white, no antialiasing. A face that is not
// installed is drawn with an installed face of wide coverage; the record keeps its name.
class QtSymbolRasteriser final : public SymbolTextRasteriser {
  public:
    QtSymbolRasteriser();
    QSize Measure(const LogFontRecord& font, const QString& text) override;
    void Draw(const LogFontRecord& font, const QString& text, CTileRaster& cells) override;

  private:
    // A font made from a record, with its metrics.
    struct MadeFont {
        LogFontRecord record;
        QFont font;
        std::unique_ptr<QFontMetrics> metrics;
        uint64_t lastUse = 0;
    };
    // The fonts of the last few records are kept: the labels of the symbol images go back
    // and forth between a few heights.
    static constexpr size_t kKeptFonts = 8;
    const MadeFont& Select(const LogFontRecord& font);

    std::vector<MadeFont> fonts_;
    uint64_t uses_ = 0;
    QImage image_;
};

// The font a record describes: negative heights are character heights in pixels, positive
// ones cell heights.
QFont FontFromLogFont(const LogFontRecord& font);

// Labels per image for the pattern and division.
int SymbolPiecesPerDivision(PavingPattern pattern, int division);
// The first font height tried, also the cell size the label must stay below.
int SymbolStartHeight(PavingPattern pattern, int division, int s);

struct LabelOffset {
    int dx = 0;
    int dy = 0;
};
// Top-left corner, in image cells (row 0 at the top), of label k of a label of W x H pixels.
LabelOffset SymbolLabelOffset(PavingPattern pattern, int division, int piece, int set, int s,
                              int width, int height);
