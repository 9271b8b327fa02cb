/*
 * Builds the symbol images of a palette. For each colour and division in use, RenderSymbol picks
 * the label text and ink, measures the label through a SymbolTextRasteriser, draws it once into a
 * scratch raster, and stamps it at each piece offset from SymbolLabelOffset, checking every inked
 * cell against the tile mask. BuildSymbolImages retries each label at smaller font heights until
 * it fits, and leaves a blank image when none fits. QtSymbolRasteriser keeps a few recently made
 * fonts, so repeated heights reuse one QFont and its metrics.
 */
#include "model/palette/symbol_images.h"

#include "model/raster/limits.h"
#include "model/patterns/pattern_geometry.h"
#include "model/palette/palette.h"
#include "model/palette/recent_entries.h"
#include "model/raster/tile_raster.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// The divisions as the integers the placement rules switch on.
constexpr int kWhole = int(TileDivision::Whole);
constexpr int kHalvesRising = int(TileDivision::HalvesRising);
constexpr int kHalvesFalling = int(TileDivision::HalvesFalling);
constexpr int kHalvesHorizontal = int(TileDivision::HalvesHorizontal);
constexpr int kHalvesVertical = int(TileDivision::HalvesVertical);
constexpr int kQuarters = int(TileDivision::Quarters);
constexpr int kTriangles = int(TileDivision::Triangles);

bool IsScales(PavingPattern p) {
    return GeometryOf(p).labels == PatternLabels::Scales;
}

// Faces the stored records name that this machine may lack, and the installed faces of wide
// coverage that stand in for them.
void InstallFontSubstitutes() {
    // call_once registers the lists once per process, even when several threads make fonts at
    // once.
    static std::once_flag once;
    std::call_once(once, [] {
        QFont::insertSubstitutions(QStringLiteral("Arial Unicode MS"),
                                   {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                                    QStringLiteral("Noto Sans CJK SC")});
        QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"),
                                                             QStringLiteral("DejaVu Sans")});
    });
}

// Only these fields and the whole face-name buffer decide a cache hit; records that differ only
// elsewhere, such as in lfCharSet, share one made font.
bool SameFont(const LogFontRecord& a, const LogFontRecord& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfWeight == b.lfWeight &&
           a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline &&
           a.lfStrikeOut == b.lfStrikeOut &&
           std::memcmp(a.lfFaceName, b.lfFaceName, sizeof a.lfFaceName) == 0;
}

// True when mask cell (x, row) lies inside the tile's shape; cells beyond the mask are outside.
bool InsideMask(const CTileRaster& mask, int x, int row) {
    // A mask failing Holds(0) has every cell outside, so any inked label cell counts as a misfit.
    if (!mask.Holds(0) || x < 0 || row < 0 || x >= mask.width || row >= mask.height)
        return false;
    return mask.GetByte(x, row) != 0;
}

}  // namespace

// Both diagonal divisions read one table and both straight ones another. An unknown division, a
// null table or a colour outside 0..255 gives 0, so that colour gets no image for the division.
int SymbolPieceCounts::For(int division, int colour) const {
    const int* counts = nullptr;
    switch (division) {
        case kWhole:
            counts = whole;
            break;
        case kHalvesRising:
        case kHalvesFalling:
            counts = diagonalHalves;
            break;
        case kHalvesHorizontal:
        case kHalvesVertical:
            counts = straightHalves;
            break;
        case kQuarters:
            counts = quarters;
            break;
        case kTriangles:
            counts = quarterTriangles;
            break;
        default:
            break;
    }
    return counts && colour >= 0 && colour < 256 ? counts[colour] : 0;
}

QFont FontFromLogFont(const LogFontRecord& record) {
    InstallFontSubstitutes();
    QFont font(record.FaceName());
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    font.setStyleHint(QFont::SansSerif);
    // A weight of 0 or below falls back to 400; other weights are clamped to 1..1000.
    const int weight = record.lfWeight <= 0 ? 400 : std::clamp(int(record.lfWeight), 1, 1000);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(record.lfItalic != 0);
    font.setUnderline(record.lfUnderline != 0);
    font.setStrikeOut(record.lfStrikeOut != 0);
    // std::abs of INT32_MIN overflows, so that value maps to INT32_MAX before the clamp to 1..4096
    // pixels; a height of 0 becomes 1.
    const int height = record.lfHeight == INT32_MIN ? INT32_MAX : std::abs(record.lfHeight);
    font.setPixelSize(std::clamp(height, 1, 4096));
    if (record.lfHeight > 0) {
        // A cell height: scale the character height so that ascent plus descent match it.
        const int cell = QFontMetrics(font).height();
        if (cell > 0) {
            // Example: a cell height of 20 whose font reports a 24-pixel cell becomes 20 * 20 / 24
            // = 16.7, rounded to 17.
            font.setPixelSize(std::max(1, RoundToInt(double(height) * height / cell)));
        }
    }
    return font;
}

QtSymbolRasteriser::QtSymbolRasteriser() = default;

// A miss makes the QFont and its metrics once. Callers use the reference before the next Select,
// because a later call can reallocate fonts_ or hand the entry to another record.
const QtSymbolRasteriser::MadeFont& QtSymbolRasteriser::Select(const LogFontRecord& font) {
    bool fresh = false;
    MadeFont& made = RecentEntry(
        fonts_, kKeptFonts, uses_, [&](const MadeFont& m) { return SameFont(font, m.record); },
        fresh);
    if (fresh) {
        made.record = font;
        made.font = FontFromLogFont(font);
        made.metrics = std::make_unique<QFontMetrics>(made.font);
    }
    return made;
}

QSize QtSymbolRasteriser::Measure(const LogFontRecord& font, const QString& text) {
    const MadeFont& made = Select(font);
    return QSize(made.metrics->horizontalAdvance(text), made.metrics->height());
}

void QtSymbolRasteriser::Draw(const LogFontRecord& font, const QString& text, CTileRaster& cells) {
    const MadeFont& made = Select(font);
    // Select runs first, so the font is made even when cells cannot be drawn into; a raster
    // failing Holds(0), or one of zero size, is left as it is.
    if (!cells.Holds(0) || cells.width <= 0 || cells.height <= 0) return;
    // image_ is reused while the raster's size stays the same and is remade otherwise.
    if (image_.width() != cells.width || image_.height() != cells.height) {
        image_ = QImage(cells.width, cells.height, QImage::Format_RGB32);
    }
    if (image_.isNull()) return;  // no memory for the picture: nothing is inked
    image_.fill(Qt::white);
    {
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(made.font);
        painter.setPen(Qt::black);
        // The baseline sits at the ascent, so the text's cell starts at row 0.
        painter.drawText(QPoint(0, made.metrics->ascent()), text);
    }
    for (int y = 0; y < cells.height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
        uint8_t* out = cells.data + size_t(y) * cells.width;
        // Any pixel that is not pure white, ignoring the alpha byte, becomes an inked cell; each
        // row of cells is width bytes long.
        for (int x = 0; x < cells.width; ++x) out[x] = (row[x] & 0xFFFFFFu) != 0xFFFFFFu;
    }
}

// The tables are indexed by division number, e.g. division 5 gives 4 labels, or 2 in a scales
// pattern; out-of-range divisions give 0.
int SymbolPiecesPerDivision(PavingPattern pattern, int division) {
    static constexpr int kScales[kTileDivisionCount] = {1, 1, 1, 2, 2, 2, 1};
    static constexpr int kOthers[kTileDivisionCount] = {1, 2, 2, 2, 2, 4, 4};
    if (division < 0 || division >= kTileDivisionCount) return 0;
    return IsScales(pattern) ? kScales[division] : kOthers[division];
}

int SymbolStartHeight(PavingPattern pattern, int division, int s) {
    static constexpr double kTriangles[kTileDivisionCount] = {1, 0.5, 0.5, 0.35, 0.5, 0.5, 0.35};
    static constexpr double kScales[kTileDivisionCount] = {0.5, 0.4, 0.4, 0.3, 0.5, 0.5, 0.35};
    static constexpr double kOthers[kTileDivisionCount] = {1, 0.5, 0.5, 0.5, 0.5, 0.5, 0.35};
    if (division < 0 || division >= kTileDivisionCount) return 0;
    const PatternLabels labels = GeometryOf(pattern).labels;
    const double* factors = labels == PatternLabels::Triangles ? kTriangles
                            : labels == PatternLabels::Scales  ? kScales
                                                               : kOthers;
    // Example: s = 40 in a triangles pattern with division 3 gives 0.35 * 40 = 14.
    return RoundToInt(factors[division] * double(s));
}

LabelOffset SymbolLabelOffset(PavingPattern pattern, int division, int k, int set, int s, int W,
                              int H) {
    // Worked case, s = 40 and a 10 x 12 label: c = 20, left = 9 (columns 9..18), right = 21, below
    // = 21, above = 7 (rows 7..18), and a centred label starts at (15, 14).
    const int c = s / 2;
    const int w2 = W / 2;
    const int h2 = H / 2;
    const bool scales1 = pattern == PavingPattern::Scales1;
    const bool scales2 = pattern == PavingPattern::Scales2;
    const bool triangles = pattern == PavingPattern::Triangles;
    // In the triangles pattern set 0 is fitted to the upward triangle (wide at the tile's
    // bottom) and set 1 to the downward one (wide at its top): the labels of a set sit on the
    // wide side of its triangle.
    const int wideRow = set == 0 ? s - H - 1 : 1;
    const int left = c - 1 - W;
    const int right = c + 1;
    const int below = c + 1;      // rows just below the centre
    const int above = c - 1 - H;  // rows just above the centre
    switch (division) {
        case kWhole:
            if (triangles) return {c - w2, wideRow};
            if (scales1) return {c - w2, below};
            if (scales2) return {c - w2, above};
            return {c - w2, c - h2};
        case kHalvesRising:
            if (scales1) return {right, c};
            if (scales2) return {left, c - H};
            // Piece 0 goes up and left of the centre, piece 1 down and right.
            return k == 0 ? LabelOffset{left, c - H} : LabelOffset{right, c};
        case kHalvesFalling:
            if (scales1) return {left, below};
            if (scales2) return {right, above};
            // Piece 0 goes up and right of the centre, piece 1 down and left.
            return k == 0 ? LabelOffset{right, above} : LabelOffset{left, below};
        case kHalvesHorizontal:
            return k == 0 ? LabelOffset{c - w2, below} : LabelOffset{c - w2, above};
        case kHalvesVertical:
            if (triangles) return {k == 0 ? left : right, wideRow};
            if (scales1) return {k == 0 ? left : right, below};
            if (scales2) return {k == 0 ? left : right, above};
            return {k == 0 ? left : right, c - h2};
        case kQuarters:
            if (scales1) return {k == 0 ? left : right, below};
            if (scales2) return {k == 0 ? left : right, above};
            switch (k) {
                case 0:
                    return {left, below};
                case 1:
                    return {right, below};
                case 2:
                    return {left, above};
                default:
                    return {right, above};
            }
        case kTriangles: {
            LabelOffset o;
            if (scales1) {
                o = {c - w2, c + h2};
            } else if (scales2) {
                o = {c - w2, c - (3 * H) / 2};
            } else {
                switch (k) {
                    case 0:
                        o = {c - w2, c - (3 * H) / 2};
                        break;
                    case 1:
                        o = {c - w2, c + h2};
                        break;
                    case 2:
                        o = {c - (3 * W) / 2, c - h2};
                        break;
                    default:
                        o = {c + w2, c - h2};
                        break;
                }
            }
            // These offsets go negative for a large label, e.g. c - 3W/2 with c = 20 and W = 16 is
            // -4, so they are clamped to 0.
            return {std::max(o.dx, 0), std::max(o.dy, 0)};
        }
        default:
            // Unknown divisions give (-1, -1), which RenderSymbol skips.
            return {-1, -1};
    }
}

// Returns -1 when a raster cannot be created, 0 when the label is too large or any inked cell
// falls outside the mask, and 1 when every piece fits or the text is empty.
int C2Palette::RenderSymbol(SymbolTextRasteriser& rasteriser, int i, int h, int d0, int division,
                            SymbolDisplay display, int s, PrintLabelMode mode,
                            const C2Palette& tilePalette, int tileColourCount,
                            const CTileRaster& maskA, const CTileRaster& maskB,
                            PavingPattern pattern, int set, CTileRaster& scratch) {
    const int pieces = SymbolPiecesPerDivision(pattern, division);

    // The fit works on a copy: the colour's stored font keeps the height the user gave it.
    LogFontRecord font;
    if (mode == PrintLabelMode::Symbol) {
        font = symbolFonts[i];
    } else {
        DefaultSymbolFont(font);
        font.lfCharSet = 1;
    }
    // A negative height makes FontFromLogFont use a character height of h pixels.
    font.lfHeight = -h;

    QString text;
    // Other modes, such as ColourFill, leave the text empty, which yields a blank image and result
    // 1.
    switch (mode) {
        case PrintLabelMode::ColourIndex:
            text = QString::number(i);
            break;
        case PrintLabelMode::TileNumber: {
            const int j = FindColourIn(tilePalette, i, tileColourCount);
            text = j < 0 ? QStringLiteral("?") : QString::number(j);
            break;
        }
        case PrintLabelMode::Symbol:
            text = symbols[i];
            if (text.isEmpty() || text == QLatin1String(" ")) text = QStringLiteral("?");
            break;
        default:
            break;
    }

    const PaletteEntry& colour = colours[i];
    const COLORREF ink =
        display == SymbolDisplay::Symbols
            ? 0
            : ContrastTextColour(MakeColorRef(colour.red, colour.green, colour.blue));
    // Symbols display always uses dark ink; otherwise a contrast colour of white gives light ink
    // and any other colour gives dark ink.
    const int32_t inkCode = ink == 0xFFFFFFu ? kSymbolInkLight : kSymbolInkDark;

    CTileRaster& image = SymbolImage(set, division, i);
    // The image is created and zeroed before any test, so a return of 0 or 1 before drawing leaves
    // it blank.
    if (!image.Create(0, s, s)) return -1;
    image.FillBytes(0);

    const QSize extent = text.isEmpty() ? QSize(0, 0) : rasteriser.Measure(font, text);
    const int W = extent.width();
    const int H = extent.height();
    // The label must stay under 90% of the start height: with d0 = 20, a width or height of 18
    // already fails.
    if (W >= 0.9 * d0 || H >= 0.9 * d0) return 0;
    if (text.isEmpty()) return 1;

    if (!scratch.Create(0, s, s)) return -1;
    scratch.FillBytes(0);
    rasteriser.Draw(font, text, scratch);

    // Mask rows count from the tile's bottom, image rows from its top.
    const CTileRaster& mask = set == 0 ? maskA : maskB;
    bool failed = false;
    // failed is checked only between pieces, so a straying piece is still copied in full; the next
    // attempt clears the image, or BuildSymbolImages blanks it.
    for (int k = 0; k < pieces && !failed; ++k) {
        const LabelOffset o = SymbolLabelOffset(pattern, division, k, set, s, W, H);
        if (o.dx < 0 || o.dy < 0) continue;
        for (int y = 0; y < s; ++y) {
            const int ty = y + o.dy;
            // Rows and columns past the image edge are cropped and are not counted as misfits.
            if (ty >= s) break;
            const uint8_t* row = scratch.data + size_t(y) * s;
            uint8_t* out = image.data + size_t(ty) * s;
            const int maskRow = s - 1 - ty;
            for (int x = 0; x + o.dx < s; ++x) {
                if (!row[x]) continue;
                const int tx = x + o.dx;
                if (!InsideMask(mask, tx, maskRow)) failed = true;
                out[tx] = 1;
                // The ink code is recorded only when some cell is inked, and also on a failing
                // attempt.
                symbolInks[i] = inkCode;
            }
        }
    }
    return failed ? 0 : 1;
}

bool C2Palette::BuildSymbolImages(SymbolDisplay display, int colourCount, int s,
                                  PrintLabelMode mode, const C2Palette& tilePalette,
                                  int tileColourCount, PavingPattern pattern,
                                  const CTileRaster& maskA, const CTileRaster& maskB,
                                  const SymbolPieceCounts& counts,
                                  SymbolTextRasteriser& rasteriser) {
    FreeSymbolImages();
    if (s < 1 || s > kMaxTilePixels) return false;
    // Patterns with two mask sets get one image per set, matched to maskA or maskB in
    // RenderSymbol.
    const int sets = GeometryOf(pattern).twoMaskSets ? 2 : 1;
    const int colourEnd = std::clamp(colourCount, 0, kColours);
    CTileRaster scratch;
    for (int i = 0; i < colourEnd; ++i) {
        for (int d = 0; d < kTileDivisionCount; ++d) {
            if (counts.For(d, i) == 0) continue;
            for (int n = 0; n < sets; ++n) {
                const int d0 = SymbolStartHeight(pattern, d, s);
                int fitted = 0;
                // Heights fall by 2 while they stay above 2, e.g. d0 = 14 tries 14, 12, 10, 8, 6
                // and 4, stopping at the first 1 or -1; a d0 of 2 or less makes no attempt and
                // leaves fitted at 0.
                for (int h = d0; h > 2 && fitted == 0; h -= 2) {
                    fitted = RenderSymbol(rasteriser, i, h, d0, d, display, s, mode, tilePalette,
                                          tileColourCount, maskA, maskB, pattern, n, scratch);
                }
                CTileRaster& image = SymbolImage(n, d, i);
                // A label that never fitted, or a 1-pixel tile, gets a blank image. If that Create
                // fails, or RenderSymbol returned -1, every image is freed and the build fails. A
                // fitted label keeps the image RenderSymbol drew.
                if (fitted >= 0 && (fitted == 0 || s < 2) && image.Create(0, s, s)) {
                    image.FillBytes(0);
                } else if (fitted != 1) {
                    FreeSymbolImages();
                    return false;
                }
            }
        }
    }
    return true;
}
