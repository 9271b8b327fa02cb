// The renderer: one walk over the output raster, row after row from the top, that keeps the
// tile column and row under each output pixel and the pixel's place inside its tile. Tile rows
// of the overlapping patterns step back over the row above; shifted rows start half a tile in.
// The walk decides a PixelCode per pixel (render_rules.h holds the joint and border rules) and
// writes its colour. In locate mode it draws nothing and follows only the probe pixel, keeping
// the tile that is drawn there.
#include "model/render.h"

#include "model/pattern_edges.h"
#include "model/render_rules.h"
#include "model/texture_values.h"
#include "model/tile_raster.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace {

using namespace RenderRules;

// Texture variants of a palette kind; 0 for kinds that draw no texture.
int DrawnTextureVariants(PaletteKind kind) {
    const bool textured = kind == PaletteKind::Textured25 || kind == PaletteKind::Textured10 ||
                          kind == PaletteKind::Textured1;
    return textured ? TextureVariantCount(kind) : 0;
}

inline void PutRgb(uint8_t* p, RgbColour c) {
    p[0] = c.red;
    p[1] = c.green;
    p[2] = c.blue;
}

// n pixels of colour c from p on, eight pixels at a time in three 8-byte words; the last
// few by 4-byte stores that also write the first byte of the pixel after them, which the run
// writes next. The words are built in registers (little-endian byte order).
inline void FillRgbRun(uint8_t* p, RgbColour c, int n) {
    if (n <= 0) return;
    if constexpr (std::endian::native == std::endian::little) {
        const uint64_t v = uint64_t(c.red) | uint64_t(c.green) << 8 | uint64_t(c.blue) << 16;
        if (n >= 8) {
            const uint64_t words[3] = {v | v << 24 | v << 48, v >> 16 | v << 8 | v << 32 | v << 56,
                                       v >> 8 | v << 16 | v << 40};
            for (; n >= 8; n -= 8, p += 24) {
                std::memcpy(p, &words[0], 8);
                std::memcpy(p + 8, &words[1], 8);
                std::memcpy(p + 16, &words[2], 8);
            }
        }
        const uint32_t one = uint32_t(v | v << 24);
        for (; n > 1; --n, p += 3) std::memcpy(p, &one, 4);
    } else {
        for (; n > 1; --n, p += 3) PutRgb(p, c);
    }
    if (n == 1) PutRgb(p, c);
}

// A colour as the low three bytes of a word (little-endian byte order).
inline uint32_t PackedRgb(RgbColour c) {
    return uint32_t(c.red) | uint32_t(c.green) << 8 | uint32_t(c.blue) << 16;
}

// The n pixels at p in the colours of the slots at cells; each pixel but the last by a 4-byte store
// whose fourth byte the next pixel overwrites.
inline void DrawSlots(const RgbColour* colour, const uint8_t* cells, int n, uint8_t* p) {
    if (n <= 0) return;
    if constexpr (std::endian::native == std::endian::little) {
        for (; n > 1; --n, ++cells, p += 3) {
            const uint32_t v = PackedRgb(colour[*cells]);
            std::memcpy(p, &v, 4);
        }
    } else {
        for (; n > 1; --n, ++cells, p += 3) PutRgb(p, colour[*cells]);
    }
    PutRgb(p, colour[*cells]);
}

inline RgbColour RgbAt(const uint8_t* p) {
    return {p[0], p[1], p[2]};
}

const PaletteTable& EmptyPalette() {
    static const PaletteTable empty{};
    return empty;
}

// A mode-0 or mode-1 raster whose buffer holds the cell (column, row).
inline bool HoldsCell(const CTileRaster* r, int mode, int column, int row) {
    return r && r->data && r->allocated == 1 && r->mode == mode && column >= 0 && row >= 0 &&
           column < r->width && row < r->height && int64_t(row) * r->width + column < r->count;
}

// What a pixel of a tile takes before the tile's colours are known: slots 0 to 3 stand for the
// colour of piece A to D, the others for a code of their own.
enum Slot : uint8_t {
    kBackgroundSlot = 4,
    kJointSlot = 5,
    kOutsideSlot = 6,
    kUnchangedSlot = 7,
    kSlotCount = 8,
};
// The slot of a run of Scales1 pixels whose slot turns on the pixel as drawn so far.
constexpr uint8_t kCheckedRun = kSlotCount;

// DrawSlots for slots among which the Unchanged slot keeps its pixels.
inline void DrawSlotsKeeping(const RgbColour* colour, const uint8_t* cells, int n, uint8_t* p) {
    for (; n > 0; --n, ++cells, p += 3)
        if (*cells != kUnchangedSlot) PutRgb(p, colour[*cells]);
}

uint8_t SlotOfCode(int code, int piece) {
    switch (PixelCode(code)) {
        case PixelCode::Computed:
            return uint8_t(piece);
        case PixelCode::Joint:
            return kJointSlot;
        case PixelCode::Outside:
            return kOutsideSlot;
        case PixelCode::Unchanged:
            return kUnchangedSlot;
        default:
            return kBackgroundSlot;
    }
}

// Consecutive pixels of a template row that take one slot.
struct SlotRun {
    int32_t x = 0;
    int32_t n = 0;
    uint8_t slot = 0;
};

// A row of a template: its runs of slots, and whether it repeats the row drawn just before it
// (row y + 1) with no Unchanged pixel in either, so that its output is that row's output.
struct TemplateRow {
    uint32_t firstRun = 0;
    uint32_t runCount = 0;
    bool repeatsRowAbove = false;
    bool straight = false;  // every pixel is written in its slot's colour or kept
    bool keeps = false;     // of these, the Unchanged slot's pixels are kept
};

// Tiles up to this size draw their straight rows pixel by pixel from the slots, and copy no
// rows (a copy costs as much as drawing them).
constexpr int kStraightLimit = 8;

class RenderWalk {
  public:
    RenderWalk(CTileRaster& out, const RenderInputs& in);
    void Run();

  private:
    // What the rules read of a tile.
    struct Tile {
        TileRecord record;
        int division = 0;
        int leftAbsent = 0;
        TilePlace place;
        const CTileRaster* textures[4] = {nullptr, nullptr, nullptr, nullptr};
    };
    // A tile of the tile row being drawn, with its template and the colours of its slots.
    struct SpanTile {
        bool inside = false;
        bool plain = false;  // no texture and no symbol: every pixel is its slot's colour
        // Drawn from the template's runs and copied where its rows repeat: plain, with the
        // shortcuts on.
        bool runs = false;
        Tile tile;
        // s x s slots, row y from y * s; for Scales1 a second s x s follows, the slots of
        // pixels where the Scales1 condition fails.
        size_t templateNumber = 0;
        const uint8_t* cells = nullptr;
        const TemplateRow* rows = nullptr;  // s rows, row y at rows[y]
        RgbColour colour[kSlotCount];
        const CTileRaster* symbol[4] = {nullptr, nullptr, nullptr, nullptr};
        RgbColour ink[4];
    };

    bool Inside(int c, int r, bool shifted) const {
        return r < rows_ &&
               c < (pattern_ == PavingPattern::Squares || shifted ? columns_ : columns_ - 1);
    }
    void Prefill();
    RgbColour PrefillColourAt(int outRow) const;
    const uint8_t* MaskRow(bool shifted, int y, int& maskWidth) const;
    void ReadTile(int c, int r, bool shifted, Tile& tile);
    const CTileRaster* TextureTile(int colour, int value);
    int PieceCode(int piece, uint8_t m, bool scalesHold, int& pieceStep) const;
    int Decide(const Tile& tile, int row, int x, int y, uint8_t m, bool scalesHold,
               int& pieceStep) const;
    RgbColour PieceRgb(const Tile& tile, int piece, int x, int y) const;
    size_t Template(const Tile& tile, int row);
    void DescribeTemplateRows(const uint8_t* cells, const uint8_t* failingCells);
    void PrepareRow(int r, bool shifted, int firstX);
    void PreparePlainRow(int r, bool shifted, int count);
    void ListSpansToDraw(int firstX, int count);
    void DrawRow(int y, bool afterRowAbove, uint8_t* p);
    void DrawSpan(const SpanTile& tile, int x, int y, int n, uint8_t* p) const;
    void DrawRun(const SpanTile& tile, uint8_t slot, int x, int y, int n, uint8_t* p) const;
    void DrawDetailedSpan(const SpanTile& tile, int x, int y, int n, uint8_t* p) const;
    void FollowProbe(int c, int r, bool shifted, int x, int y, const uint8_t* maskRow,
                     int maskWidth);
    void ReportProbe();

    CTileRaster& out_;
    const RenderInputs& in_;
    const CTileRaster* design_;
    PavingPattern pattern_;
    SymbolDisplay symbols_;
    const RenderColours& colours_;
    const PaletteTable& palette_;
    int s_;
    int h_;
    int columns_;
    int rows_;
    int firstColumn_;
    int firstRow_;
    bool joints_;
    bool seamNeighbour_;
    bool texturesOn_ = false;
    bool plainWalk_ = false;  // no texture and no symbol is drawn: every tile is plain
    int textureLimit_ = 0;
    std::vector<int> textureIndex_;  // by colour, turns and variant; -2 until looked up

    // Drawing: the colours of the slots that are no piece, the templates of the tile kinds met
    // so far and the tiles of the row being drawn. A template's number is found at
    // templateIndex_[kindBlocks_[division * 256 + absent] + TemplateKind(...)] (-1 until built);
    // the block of a division and absent code is added when first met.
    RgbColour fixedColours_[kSlotCount];
    std::vector<int32_t> kindBlocks_ = std::vector<int32_t>(7 * 256, -1);
    std::vector<int32_t> templateIndex_;
    std::vector<uint8_t> templates_;
    std::vector<TemplateRow> templateRows_;  // s per template
    std::vector<SlotRun> runs_;
    // The rows y of each template that do not repeat the row above: drawnRowsOf_[number] is
    // {first, count} in drawnRows_.
    std::vector<int32_t> drawnRows_;
    std::vector<std::pair<uint32_t, uint32_t>> drawnRowsOf_;
    std::vector<SpanTile> rowTiles_;
    // By tile row y: the tiles of rowTiles_ (in order) that are drawn at y after the row above;
    // the pixels of the others are copied.
    std::vector<std::vector<int32_t>> spansToDraw_;
    size_t colouredTiles_ = 0;  // rowTiles_ before it hold the fixed slots' colours
    int rowFirstX_ = 0;         // x in the first tile of the prepared row
    bool rowCopies_ = false;    // spansToDraw_ holds the spans of the prepared row

    // Hit test: the probe pixel as drawn so far and the tile last drawn there.
    uint8_t probeDrawn_[3] = {0, 0, 0};
    bool probeFound_ = false;
    LocateResult probeResult_;
};

// What a tile's template depends on beside its division and absent code.
int TemplateKind(const TilePlace& place, bool leftAbsent, bool row1) {
    const int placeBits = (place.firstRow ? 1 : 0) | (place.lastRow ? 2 : 0) |
                          (place.lastColumn ? 4 : 0) | (place.shifted ? 8 : 0);
    return (placeBits * 2 + (leftAbsent ? 1 : 0)) * 2 + (row1 ? 1 : 0);
}
constexpr int kTemplateKinds = 16 * 2 * 2;

RenderWalk::RenderWalk(CTileRaster& out, const RenderInputs& in)
    : out_(out),
      in_(in),
      design_(in.design),
      pattern_(in.pattern),
      symbols_(in.locate ? SymbolDisplay::Colours : in.symbolDisplay),
      colours_(in.colours),
      palette_(in.designColours ? *in.designColours : EmptyPalette()),
      s_(in.tileSize),
      h_(RoundToInt(in.tileSize * 0.5)),
      columns_(in.columns),
      rows_(in.rows),
      firstColumn_(std::max(0, in.firstColumn)),
      firstRow_(std::max(0, in.firstRow)),
      joints_(in.jointsShown),
      seamNeighbour_(in.seamJoints && in.jointsShown && in.pattern == PavingPattern::Squares) {
    // Never read beyond the design raster, whatever counts the caller passes.
    const int designColumns = design_ && design_->data ? design_->TileColumns() : 0;
    const int designRows = design_ && design_->data ? design_->TileRows() : 0;
    columns_ = std::clamp(columns_, 0, designColumns);
    rows_ = std::clamp(rows_, 0, designRows);

    const int variants = DrawnTextureVariants(in.paletteKind);
    if (in.texturesShown && variants > 0 && in.textureTiles && in.textureTileCount > 0 &&
        in.textureNamed && in.tileColours) {
        texturesOn_ = true;
        textureLimit_ = std::min(variants * 1024, in.textureTileCount);
        textureIndex_.assign(256 * 4 * size_t(variants), -2);
    }

    // In the symbols display every code but a joint (and dark ink) is light ink, even where
    // the pixel would be left unchanged.
    const bool symbolsOnly = symbols_ == SymbolDisplay::Symbols;
    const RgbColour light = colours_.lightInk;
    fixedColours_[kBackgroundSlot] = symbolsOnly ? light : colours_.background;
    fixedColours_[kJointSlot] = colours_.joint;
    fixedColours_[kOutsideSlot] = symbolsOnly ? light : colours_.outside;
    fixedColours_[kUnchangedSlot] = light;
    plainWalk_ = !texturesOn_ && symbols_ == SymbolDisplay::Colours;
}
RgbColour RenderWalk::PrefillColourAt(int outRow) const {
    const bool jointRow = outRow == out_.height - 1 && (pattern_ == PavingPattern::Squares45 ||
                                                        pattern_ == PavingPattern::Triangles);
    if (jointRow) return colours_.joint;
    switch (pattern_) {
        case PavingPattern::Circles:
            return colours_.joint;
        case PavingPattern::Scales1:
            return colours_.scaleGround;
        default:
            return colours_.background;
    }
}

void RenderWalk::Prefill() {
    if (pattern_ == PavingPattern::Squares) return;
    out_.FillRgb(PrefillColourAt(0));
    if (pattern_ == PavingPattern::Squares45 || pattern_ == PavingPattern::Triangles)
        out_.FillRowRgb(out_.height - 1, colours_.joint);
}

const CTileRaster* RenderWalk::TextureTile(int colour, int value) {
    int turns = 0;
    int variant = 0;
    SplitTextureValue(value, turns, variant, in_.paletteKind);
    const int variants = DrawnTextureVariants(in_.paletteKind);
    int& index = textureIndex_[(size_t(colour) * 4 + turns) * variants + variant];
    if (index == -2) {
        const PaletteEntry& e = palette_[colour];
        index = TextureTileIndex(in_.paletteKind, {e.red, e.green, e.blue}, turns, variant,
                                 *in_.tileColours);
    }
    if (index < 0 || index >= textureLimit_) return nullptr;
    const CTileRaster* tile = &in_.textureTiles[index];
    return tile->data && tile->allocated == 1 && tile->mode == 1 ? tile : nullptr;
}

void RenderWalk::ReadTile(int c, int r, bool shifted, Tile& tile) {
    design_->GetTile(c, r, tile.record);
    tile.division = tile.record.division <= 6 ? tile.record.division : 0;
    tile.leftAbsent = 0;
    if (seamNeighbour_ && c > 0) {
        TileRecord left;
        if (design_->GetTile(c - 1, r, left)) tile.leftAbsent = left.absent;
    }
    tile.place = {r == 0, r == rows_ - 1, c == columns_ - 1, shifted};
    std::fill(std::begin(tile.textures), std::end(tile.textures), nullptr);
    if (!texturesOn_) return;
    const int pieces = AbsentPieces::PieceCount(tile.division);
    for (int p = 0; p < pieces; ++p) {
        const int k = tile.record.colour[p];
        if (in_.textureNamed[k]) tile.textures[p] = TextureTile(k, tile.record.texture[p]);
    }
}

const uint8_t* RenderWalk::MaskRow(bool shifted, int y, int& maskWidth) const {
    const CTileRaster* mask = shifted ? in_.maskA : in_.maskB;
    const bool maskHolds = HoldsCell(mask, 0, 0, y) && s_ > 0;
    maskWidth = maskHolds ? std::min(mask->width, s_) : 0;
    return maskHolds ? mask->data + size_t(y) * mask->width : nullptr;
}

// The piece-colour step up to its colour: pieceStep takes the piece once the step is taken.
int RenderWalk::PieceCode(int piece, uint8_t m, bool scalesHold, int& pieceStep) const {
    if (!scalesHold) return int(PixelCode::Unchanged);
    pieceStep = piece;
    return m == 2 && joints_ ? int(PixelCode::Joint) : int(PixelCode::Computed);
}

// The code of a pixel. Computed stands for the colour of piece pieceStep, which the caller
// reads (and covers with the colour's symbol); scalesHold is the Scales1 condition over the
// pixel as drawn so far.
int RenderWalk::Decide(const Tile& tile, int row, int x, int y, uint8_t m, bool scalesHold,
                       int& pieceStep) const {
    const TileRecord& record = tile.record;
    const TilePlace& place = tile.place;
    const int d = tile.division;
    int code;
    if (record.absent == AbsentPieces::WholeTile) {
        code = int(PixelCode::Background);
    } else if (d == 0) {
        if (m == 0) {
            code = int(PixelCode::Unchanged);
        } else if (record.absent != 0) {
            code = int(PixelCode::Background);
        } else {
            code = PieceCode(0, m, scalesHold, pieceStep);
            const int border = WholeBorderRule(pattern_, place, row, h_, x);
            if (border != kKeep) code = border;
        }
    } else {
        if (m == 0) {
            code = int(PixelCode::Unchanged);
        } else {
            const int piece = PieceAt(d, s_, h_, x, y);
            const uint8_t present = AbsentPieces::PresentMask(d, record.absent);
            code = present & (1u << piece) ? PieceCode(piece, m, scalesHold, pieceStep)
                                           : int(PixelCode::Background);
        }
        if (d <= 4) {
            if (m != 0) {
                const int joint = TwoPieceJointRule(pattern_, d, record.absent, tile.leftAbsent,
                                                    place, joints_, scalesHold, s_, h_, x, y);
                if (joint != kKeep) code = joint;
            }
            const int border = TwoPieceBorderRule(pattern_, d, record.absent, place, h_, x, y);
            if (border != kKeep) code = border;
        } else {
            if (m != 0 && joints_ && scalesHold &&
                (d == 5 ? QuartersJoint(pattern_, record.absent, place, h_, x, y)
                        : TrianglesJoint(pattern_, record.absent, s_, x, y)))
                code = int(PixelCode::Joint);
            if (d == 5) {
                const int border = QuartersBorderRule(pattern_, record.absent, place, h_, x);
                if (border != kKeep) code = border;
            }
        }
    }
    if (BeyondShiftedRowEnd(pattern_, place, h_, x)) code = int(PixelCode::Outside);
    return code;
}

// The colour of a piece at (x, y): its texture tile's pixel where the tile is loaded and has
// the pixel, else its palette colour.
RgbColour RenderWalk::PieceRgb(const Tile& tile, int piece, int x, int y) const {
    const CTileRaster* texture = tile.textures[piece];
    const int row = s_ - 1 - y;
    if (texture && HoldsCell(texture, 1, x, row))
        return RgbAt(texture->data + (size_t(row) * texture->width + x) * 3);
    const PaletteEntry& e = palette_[tile.record.colour[piece]];
    return {e.red, e.green, e.blue};
}

// The number of the template of a tile of this kind, built the first time the kind is met: the
// slots of every pixel at templates_[number * area...], its rows at templateRows_[number * s...].
// The decisions depend on the tile's division, absent code, place, seam neighbour and row
// alone, never on its colours.
size_t RenderWalk::Template(const Tile& tile, int row) {
    int32_t& block = kindBlocks_[size_t(tile.division) * 256 + tile.record.absent];
    if (block < 0) {
        block = int32_t(templateIndex_.size());
        templateIndex_.resize(templateIndex_.size() + kTemplateKinds, -1);
    }
    const size_t key =
        size_t(block) + size_t(TemplateKind(tile.place, tile.leftAbsent != 0, row == 1));
    const bool scales = pattern_ == PavingPattern::Scales1;
    const size_t area = size_t(s_) * s_;
    if (templateIndex_[key] < 0) {
        templateIndex_[key] = int32_t(templates_.size() / (area * (scales ? 2 : 1)));
        const size_t base = templates_.size();
        templates_.resize(base + area * (scales ? 2 : 1));
        for (int y = 0; y < s_; ++y) {
            int maskWidth = 0;
            const uint8_t* maskRow = MaskRow(tile.place.shifted, y, maskWidth);
            for (int x = 0; x < s_; ++x) {
                const uint8_t m = x < maskWidth ? maskRow[x] : 0;
                for (int hold = 0; hold < (scales ? 2 : 1); ++hold) {
                    int piece = -1;
                    const int code = Decide(tile, row, x, y, m, hold == 0, piece);
                    templates_[base + hold * area + size_t(y) * s_ + x] = SlotOfCode(code, piece);
                }
            }
        }
        DescribeTemplateRows(templates_.data() + base,
                             templates_.data() + base + (scales ? area : 0));
    }
    return size_t(templateIndex_[key]);
}

// The runs and repeats of the s rows of the slots at cells. failingCells holds the slots where
// the Scales1 condition fails (cells itself for the other patterns); where the two differ, the
// pixels form runs of kCheckedRun.
void RenderWalk::DescribeTemplateRows(const uint8_t* cells, const uint8_t* failingCells) {
    const size_t s = size_t(s_);
    std::vector<uint8_t> runSlots(s * s);
    for (size_t i = 0; i < s * s; ++i)
        runSlots[i] = cells[i] == failingCells[i] ? cells[i] : kCheckedRun;
    // Pixels whose output depends on what is there already.
    auto readsBack = [&](size_t y) {
        const auto row = runSlots.begin() + std::ptrdiff_t(y * s);
        return std::any_of(row, row + std::ptrdiff_t(s),
                           [](uint8_t k) { return k == kUnchangedSlot || k == kCheckedRun; });
    };
    for (size_t y = 0; y < s; ++y) {
        const uint8_t* row = runSlots.data() + y * s;
        TemplateRow described;
        described.firstRun = uint32_t(runs_.size());
        for (size_t x = 0; x < s;) {
            size_t end = x + 1;
            while (end < s && row[end] == row[x]) ++end;
            runs_.push_back({int32_t(x), int32_t(end - x), row[x]});
            x = end;
        }
        described.runCount = uint32_t(runs_.size() - described.firstRun);
        described.repeatsRowAbove =
            y + 1 < s && std::equal(row, row + s, row + s) && !readsBack(y) && !readsBack(y + 1);
        described.straight = std::find(row, row + s, kCheckedRun) == row + s;
        described.keeps = symbols_ != SymbolDisplay::Symbols &&
                          std::find(row, row + s, kUnchangedSlot) != row + s;
        templateRows_.push_back(described);
    }
    drawnRowsOf_.push_back({uint32_t(drawnRows_.size()), 0});
    for (size_t y = 0; y < s; ++y)
        if (!templateRows_[templateRows_.size() - s + y].repeatsRowAbove)
            drawnRows_.push_back(int32_t(y));
    drawnRowsOf_.back().second = uint32_t(drawnRows_.size()) - drawnRowsOf_.back().first;
}

// Reads the tiles of tile row r that the output rows of this tile row cover.
void RenderWalk::PrepareRow(int r, bool shifted, int firstX) {
    const int count = (firstX + out_.width + s_ - 1) / s_;
    rowTiles_.resize(size_t(count));
    const bool rowInside = Inside(firstColumn_, r, shifted);
    const bool symbolsDrawn = symbols_ != SymbolDisplay::Colours;
    const bool symbolsOnly = symbols_ == SymbolDisplay::Symbols;
    const CTileRaster* images = in_.symbolImages;
    if (pattern_ == PavingPattern::Triangles && !shifted && in_.symbolImagesSet1)
        images = in_.symbolImagesSet1;
    if (plainWalk_) {
        PreparePlainRow(r, shifted, count);
        ListSpansToDraw(firstX, count);
        return;
    }
    for (int j = 0; j < count; ++j) {
        SpanTile& t = rowTiles_[size_t(j)];
        const int c = firstColumn_ + j;
        t.inside = rowInside && Inside(c, r, shifted);
        if (!t.inside) continue;
        ReadTile(c, r, shifted, t.tile);
        t.templateNumber = Template(t.tile, r);
        std::copy(std::begin(fixedColours_), std::end(fixedColours_), t.colour);
        t.plain = true;
        for (int p = 0; p < 4; ++p) {
            const int k = t.tile.record.colour[p];
            const PaletteEntry& e = palette_[k];
            t.colour[p] = symbolsOnly ? colours_.lightInk : RgbColour{e.red, e.green, e.blue};
            if (t.tile.textures[p] && !symbolsOnly) t.plain = false;
            t.symbol[p] = nullptr;
            if (!symbolsDrawn || !images) continue;
            const CTileRaster* image = &images[t.tile.division * 256 + k];
            if (!HoldsCell(image, 0, 0, 0)) continue;
            t.symbol[p] = image;
            t.plain = false;
            const int ink = in_.symbolInks ? in_.symbolInks[k] : int(PixelCode::DefaultInk);
            const int code = ink == int(PixelCode::DarkInk) || ink == int(PixelCode::LightInk)
                                 ? ink
                                 : int(PixelCode::DefaultInk);
            t.ink[p] = symbolsOnly && code != int(PixelCode::DarkInk)
                           ? colours_.lightInk
                           : ColourOfCode(code, colours_, &palette_);
        }
    }
    // The templates are all built now: their storage stays put.
    const size_t cellsPerTemplate = size_t(s_) * s_ * (pattern_ == PavingPattern::Scales1 ? 2 : 1);
    for (SpanTile& t : rowTiles_) {
        if (!t.inside) continue;
        t.cells = templates_.data() + t.templateNumber * cellsPerTemplate;
        t.rows = templateRows_.data() + t.templateNumber * size_t(s_);
        t.runs = t.plain && in_.shortcuts;
    }
    ListSpansToDraw(firstX, count);
}

// PrepareRow when no tile draws a texture or symbol: a whole present tile of division 0 (the
// common case) takes its colour and the one template such tiles share in this row.
void RenderWalk::PreparePlainRow(int r, bool shifted, int count) {
    for (; colouredTiles_ < rowTiles_.size(); ++colouredTiles_)
        std::copy(std::begin(fixedColours_), std::end(fixedColours_),
                  rowTiles_[colouredTiles_].colour);
    const int limit = pattern_ == PavingPattern::Squares || shifted ? columns_ : columns_ - 1;
    const int end = Inside(firstColumn_, r, shifted) ? std::min(count, limit - firstColumn_) : 0;
    const uint8_t* const cellsBefore = templates_.data();
    const TemplateRow* const rowsBefore = templateRows_.data();
    const size_t cellsPerTemplate = size_t(s_) * s_ * (pattern_ == PavingPattern::Scales1 ? 2 : 1);
    const uint8_t* records = end > 0 ? design_->data + size_t(4 * r) * design_->width : nullptr;
    int64_t wholeTemplate = -1;
    for (int j = 0; j < end; ++j) {
        SpanTile& t = rowTiles_[size_t(j)];
        const int c = firstColumn_ + j;
        const uint8_t* record = records + size_t(4 * c);
        t.inside = true;
        t.plain = true;
        t.runs = in_.shortcuts;
        if (record[0] == 0 && record[1] == 0 && c != columns_ - 1 && !seamNeighbour_) {
            if (wholeTemplate < 0) {
                ReadTile(c, r, shifted, t.tile);
                wholeTemplate = int64_t(Template(t.tile, r));
            }
            t.templateNumber = size_t(wholeTemplate);
            const PaletteEntry& e = palette_[record[2]];
            t.colour[0] = {e.red, e.green, e.blue};
        } else {
            ReadTile(c, r, shifted, t.tile);
            t.templateNumber = Template(t.tile, r);
            for (int p = 0; p < 4; ++p) {
                const PaletteEntry& e = palette_[t.tile.record.colour[p]];
                t.colour[p] = {e.red, e.green, e.blue};
            }
        }
        t.cells = templates_.data() + t.templateNumber * cellsPerTemplate;
        t.rows = templateRows_.data() + t.templateNumber * size_t(s_);
    }
    for (int j = std::max(end, 0); j < count; ++j) rowTiles_[size_t(j)].inside = false;
    // A template built in this row may have moved the storage.
    if (templates_.data() == cellsBefore && templateRows_.data() == rowsBefore) return;
    for (int j = 0; j < end; ++j) {
        SpanTile& t = rowTiles_[size_t(j)];
        t.cells = templates_.data() + t.templateNumber * cellsPerTemplate;
        t.rows = templateRows_.data() + t.templateNumber * size_t(s_);
    }
}

// The lists of spansToDraw_ for the prepared row; with straight rows only drawing is as cheap
// as copying, and the lists stay empty.
void RenderWalk::ListSpansToDraw(int firstX, int count) {
    rowFirstX_ = firstX;
    spansToDraw_.resize(size_t(s_));
    for (std::vector<int32_t>& list : spansToDraw_) list.clear();
    // Copies need a tile with a repeating row; without one the lists stay empty.
    rowCopies_ =
        s_ > kStraightLimit && in_.shortcuts &&
        std::any_of(rowTiles_.begin(), rowTiles_.end(), [&](auto& t) {
            return t.inside && t.runs && drawnRowsOf_[t.templateNumber].second < uint32_t(s_);
        });
    if (!rowCopies_) return;
    for (int j = 0; j < count; ++j) {
        const SpanTile& t = rowTiles_[size_t(j)];
        if (!t.inside) continue;  // the outside repeats
        if (!t.runs) {
            for (std::vector<int32_t>& list : spansToDraw_) list.push_back(j);
            continue;
        }
        const auto [first, n] = drawnRowsOf_[t.templateNumber];
        for (uint32_t i = first; i < first + n; ++i)
            spansToDraw_[size_t(drawnRows_[i])].push_back(j);
    }
}

// The output row at p, tile row y of the prepared tiles. After the row above (the same tiles
// at y + 1, drawn just before), only the spans that do not repeat it are drawn and the pixels
// between them are copied.
void RenderWalk::DrawRow(int y, bool afterRowAbove, uint8_t* p) {
    const int width = out_.width;
    auto columnOf = [&](int j) { return j == 0 ? 0 : j * s_ - rowFirstX_; };
    auto drawSpan = [&](int j) {
        const int column = columnOf(j);
        const int x = j == 0 ? rowFirstX_ : 0;
        const int n = std::min(s_ - x, width - column);
        DrawSpan(rowTiles_[size_t(j)], x, y, n, p + size_t(column) * 3);
        return column + n;
    };
    if (!afterRowAbove || !rowCopies_) {
        for (int j = 0; columnOf(j) < width; ++j) drawSpan(j);
        return;
    }
    const uint8_t* above = p - size_t(width) * 3;
    int copied = 0;  // the columns before it are written
    for (const int32_t j : spansToDraw_[size_t(y)]) {
        const int column = columnOf(j);
        if (column >= width) break;
        std::memcpy(p + size_t(copied) * 3, above + size_t(copied) * 3,
                    size_t(column - copied) * 3);
        copied = drawSpan(j);
    }
    std::memcpy(p + size_t(copied) * 3, above + size_t(copied) * 3, size_t(width - copied) * 3);
}

// n pixels of one tile (or of the outside) from x on, at tile row y.
void RenderWalk::DrawSpan(const SpanTile& tile, int x, int y, int n, uint8_t* p) const {
    if (!tile.inside) {
        FillRgbRun(p, fixedColours_[kOutsideSlot], n);
        return;
    }
    if (!tile.runs) {
        DrawDetailedSpan(tile, x, y, n, p);
        return;
    }
    const TemplateRow& row = tile.rows[y];
    if (s_ <= kStraightLimit && row.straight) {
        const uint8_t* cells = tile.cells + size_t(y) * s_ + x;
        if (row.keeps)
            DrawSlotsKeeping(tile.colour, cells, n, p);
        else
            DrawSlots(tile.colour, cells, n, p);
        return;
    }
    const SlotRun* run = runs_.data() + row.firstRun;
    const SlotRun* last = run + row.runCount;
    if (x == 0 && n == s_) {
        for (; run != last; ++run)
            DrawRun(tile, run->slot, run->x, y, run->n, p + size_t(run->x) * 3);
        return;
    }
    const int end = x + n;
    for (; run != last && run->x < end; ++run) {
        const int a = std::max(run->x, x);
        const int b = std::min(run->x + run->n, end);
        if (a < b) DrawRun(tile, run->slot, a, y, b - a, p + size_t(a - x) * 3);
    }
}

// n pixels of one run of slots from x on, at tile row y.
void RenderWalk::DrawRun(const SpanTile& tile, uint8_t slot, int x, int y, int n,
                         uint8_t* p) const {
    if (slot == kCheckedRun)
        DrawDetailedSpan(tile, x, y, n, p);
    else if (slot != kUnchangedSlot || symbols_ == SymbolDisplay::Symbols)
        FillRgbRun(p, tile.colour[slot], n);
}

// A span that reads back the pixels (Scales1), a texture or a symbol image.
void RenderWalk::DrawDetailedSpan(const SpanTile& tile, int x, int y, int n, uint8_t* p) const {
    const size_t area = size_t(s_) * s_;
    const uint8_t* cells = tile.cells + size_t(y) * s_;
    const uint8_t* failingCells = pattern_ == PavingPattern::Scales1 ? cells + area : cells;
    const bool unchangedWritten = symbols_ == SymbolDisplay::Symbols;
    const int row = s_ - 1 - y;
    for (int i = x; i < x + n; ++i, p += 3) {
        uint8_t k = cells[i];
        if (failingCells[i] != k && !ScalesConditionHolds(pattern_, p, colours_, y, h_))
            k = failingCells[i];
        if (k == kUnchangedSlot && !unchangedWritten) continue;
        if (k >= kBackgroundSlot) {
            PutRgb(p, tile.colour[k]);
            continue;
        }
        const CTileRaster* image = tile.symbol[k];
        if (image && HoldsCell(image, 0, i, row) && image->data[size_t(row) * image->width + i])
            PutRgb(p, tile.ink[k]);
        else
            PutRgb(p, unchangedWritten || !tile.tile.textures[k] ? tile.colour[k]
                                                                 : PieceRgb(tile.tile, k, i, y));
    }
}

void RenderWalk::FollowProbe(int c, int r, bool shifted, int x, int y, const uint8_t* maskRow,
                             int maskWidth) {
    int code = int(PixelCode::Outside);
    int piece = -1;
    Tile tile;
    if (Inside(c, r, shifted)) {
        ReadTile(c, r, shifted, tile);
        const uint8_t m = x < maskWidth ? maskRow[x] : 0;
        const bool scalesHold = ScalesConditionHolds(pattern_, probeDrawn_, colours_, y, h_);
        code = Decide(tile, r, x, y, m, scalesHold, piece);
    }
    if (code == int(PixelCode::Unchanged)) return;
    const RgbColour drawn = code == int(PixelCode::Computed)
                                ? PieceRgb(tile, piece, x, y)
                                : ColourOfCode(code, colours_, &palette_);
    PutRgb(probeDrawn_, drawn);
    probeFound_ = piece >= 0;
    if (!probeFound_) return;
    // The tile's left edge and the row the view's tools count from.
    const int64_t index = int64_t(in_.probeY) * out_.width + in_.probeX;
    const int64_t yOut = out_.height + y - (int64_t(out_.count) - index) / out_.width - s_ - 1;
    probeResult_.column = c;
    probeResult_.row = r;
    probeResult_.x = in_.probeX - x;
    probeResult_.y = int(std::max<int64_t>(0, yOut));
    probeResult_.quarter = CTileRaster::LocateQuarter(in_.quarterKind, s_, x, y);
}

void RenderWalk::ReportProbe() {
    if (!probeFound_) return;
    if (in_.located) *in_.located = probeResult_;
    out_.SetPixelRgb(in_.probeX, in_.probeY, colours_.locatedMark);
}

void RenderWalk::Run() {
    const int width = out_.width;
    const int height = out_.height;
    const bool locate = in_.locate;
    if (locate) {
        if (in_.probeX < 0 || in_.probeY < 0 || in_.probeX >= width || in_.probeY >= height) return;
        const RgbColour start =
            pattern_ == PavingPattern::Squares
                ? RgbAt(out_.data + (size_t(in_.probeY) * width + in_.probeX) * 3)
                : PrefillColourAt(in_.probeY);
        PutRgb(probeDrawn_, start);
    } else {
        Prefill();
    }

    const int s = s_;
    const int h = h_;
    const bool halfFirstRow = pattern_ != PavingPattern::Squares &&
                              pattern_ != PavingPattern::CrossedJoints &&
                              pattern_ != PavingPattern::Triangles;
    int r = firstRow_;
    // Triangle rows pair up from the first shifted row; the top row of an odd count is cut.
    if (pattern_ == PavingPattern::Triangles && r == 0 && rows_ % 2 != 0) r = 1;
    int y = halfFirstRow ? h - 1 : s - 1;
    if (y < 0) {
        ++r;
        y = s - 1;
    }
    bool stepPending = false;
    bool firstOutputRow = true;
    int preparedRow = -1;
    int preparedX = -1;
    int lastDrawnRow = -1;  // the output row drawn last, at tile row y + 1 of the prepared row
    int lastDrawnY = -1;
    for (int outRow = 0; outRow < height;) {
        const bool shifted = IsShiftedRow(r, rows_);
        const bool rowInside = Inside(firstColumn_, r, shifted);
        if (stepPending && rowInside) {
            const int k = RowOverlap(pattern_, s, h, shifted);
            if (outRow >= k) outRow -= k;
            stepPending = false;
        }
        int x = pattern_ != PavingPattern::Squares && shifted ? h : 0;
        if (firstOutputRow && pattern_ == PavingPattern::Triangles) x = 0;

        if (locate) {
            if (outRow == in_.probeY) {
                int maskWidth = 0;
                const uint8_t* maskRow = MaskRow(shifted, y, maskWidth);
                const int t = x + in_.probeX;
                FollowProbe(firstColumn_ + t / s, r, shifted, t % s, y, maskRow, maskWidth);
            }
        } else {
            bool afterRowAbove = lastDrawnRow == outRow - 1 && lastDrawnY == y + 1;
            if (r != preparedRow || x != preparedX) {
                PrepareRow(r, shifted, x);
                preparedRow = r;
                preparedX = x;
                afterRowAbove = false;
            }
            DrawRow(y, afterRowAbove, out_.data + size_t(outRow) * width * 3);
            lastDrawnRow = outRow;
            lastDrawnY = y;
        }

        firstOutputRow = false;
        ++outRow;
        if (--y < 0) {
            ++r;
            y = s - 1;
            stepPending = true;
        }
    }
    if (locate) ReportProbe();
}

}  // namespace

RgbColour ColourOfCode(int code, const RenderColours& colours, const PaletteTable* palette) {
    switch (PixelCode(code)) {
        case PixelCode::Background:
            return colours.background;
        case PixelCode::Joint:
            return colours.joint;
        case PixelCode::LocatedMark:
            return colours.locatedMark;
        case PixelCode::DefaultInk:
            return colours.defaultInk;
        case PixelCode::DarkInk:
            return colours.darkInk;
        case PixelCode::LightInk:
            return colours.lightInk;
        case PixelCode::ScaleGround:
            return colours.scaleGround;
        case PixelCode::Outside:
            return colours.outside;
        default:
            break;
    }
    if (palette && code > 0 && code < 256) {
        const PaletteEntry& e = (*palette)[code];
        return {e.red, e.green, e.blue};
    }
    return colours.background;
}

void CTileRaster::Render(const RenderInputs& inputs) {
    if (mode != 1 || !data || width <= 0 || height <= 0 || inputs.tileSize <= 0) return;
    if (int64_t(width) * height > count) return;
    RenderWalk(*this, inputs).Run();
}

int CTileRaster::LocateQuarter(int quarterKind, int s, int x, int y) {
    const int h = RoundToInt(s * 0.5);
    switch (quarterKind) {
        case 1:
        case 5: {
            const bool upper = y >= h;
            const bool right = x >= h;
            if (upper) return right ? 4 : 1;
            return right ? 2 : 3;
        }
        case 3:
        case 6: {
            switch (PieceAt(int(TileDivision::Triangles), s, h, x, y)) {
                case 0:
                    return 4;  // right
                case 1:
                    return 2;  // bottom
                case 2:
                    return 1;  // top
                default:
                    return 3;  // left
            }
        }
        default:
            return 1;
    }
}
