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

class RenderWalk {
  public:
    RenderWalk(CTileRaster& out, const RenderInputs& in);
    void Run();

  private:
    struct Tile {
        TileRecord record;
        int division = 0;
        uint8_t present = 0;
        int leftAbsent = 0;
        TilePlace place;
        bool simple = false;  // a whole present tile that only its mask shapes
        const CTileRaster* textures[4] = {nullptr, nullptr, nullptr, nullptr};
    };

    bool Inside(int c, int r, bool shifted) const {
        return r < rows_ &&
               c < (pattern_ == PavingPattern::Squares || shifted ? columns_ : columns_ - 1);
    }
    void Prefill();
    RgbColour PrefillColourAt(int outRow) const;
    void ReadTile(int c, int r, bool shifted, Tile& tile);
    const CTileRaster* TextureTile(int colour, int value);
    int PieceColour(const Tile& tile, int piece, int x, int y, uint8_t m, const uint8_t* drawn,
                    RgbColour& rgb, bool& pieceStep) const;
    int Decide(const Tile& tile, int row, int x, int y, uint8_t m, const uint8_t* drawn,
               RgbColour& rgb, bool& pieceStep) const;
    void Write(int code, RgbColour rgb, uint8_t* p) const;
    void DrawSpan(const Tile* tile, int row, int x, int y, int n, const uint8_t* maskRow,
                  int maskWidth, uint8_t* p) const;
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
    int textureLimit_ = 0;
    std::vector<int> textureIndex_;  // by colour, turns and variant; -2 until looked up

    // Hit test: the probe pixel as drawn so far and the tile last drawn there.
    uint8_t probeDrawn_[3] = {0, 0, 0};
    bool probeFound_ = false;
    LocateResult probeResult_;
};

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
    tile.present = AbsentPieces::PresentMask(tile.division, tile.record.absent);
    tile.leftAbsent = 0;
    if (seamNeighbour_ && c > 0) {
        TileRecord left;
        if (design_->GetTile(c - 1, r, left)) tile.leftAbsent = left.absent;
    }
    tile.place = {r == 0, r == rows_ - 1, c == columns_ - 1, shifted};
    const int pieces = AbsentPieces::PieceCount(tile.division);
    bool textured = false;
    for (int p = 0; p < 4; ++p) {
        tile.textures[p] = nullptr;
        const int k = tile.record.colour[p];
        if (p < pieces && texturesOn_ && in_.textureNamed[k])
            tile.textures[p] = TextureTile(k, tile.record.texture[p]);
        textured = textured || tile.textures[p];
    }
    const bool symbolsDrawn = symbols_ != SymbolDisplay::Colours;
    tile.simple = tile.division == 0 && tile.record.absent == 0 && !textured && !symbolsDrawn &&
                  pattern_ != PavingPattern::Scales1 &&
                  !(pattern_ == PavingPattern::Triangles && tile.place.lastColumn) &&
                  !(pattern_ != PavingPattern::Squares && shifted && tile.place.lastColumn);
}

int RenderWalk::PieceColour(const Tile& tile, int piece, int x, int y, uint8_t m,
                            const uint8_t* drawn, RgbColour& rgb, bool& pieceStep) const {
    if (pattern_ == PavingPattern::Scales1 &&
        !ScalesConditionHolds(pattern_, drawn, colours_, y, h_))
        return int(PixelCode::Unchanged);
    pieceStep = true;
    const int k = tile.record.colour[piece];
    const CTileRaster* texture = tile.textures[piece];
    const int row = s_ - 1 - y;
    if (texture && HoldsCell(texture, 1, x, row)) {
        rgb = RgbAt(texture->data + (size_t(row) * texture->width + x) * 3);
    } else {
        const PaletteEntry& e = palette_[k];
        rgb = {e.red, e.green, e.blue};
    }
    int code = int(PixelCode::Computed);
    if (symbols_ != SymbolDisplay::Colours && in_.symbolImages) {
        const CTileRaster* image = &in_.symbolImages[tile.division * 256 + k];
        if (HoldsCell(image, 0, x, row) && image->data[size_t(row) * image->width + x] != 0) {
            const int ink = in_.symbolInks ? in_.symbolInks[k] : int(PixelCode::DefaultInk);
            code = ink == int(PixelCode::DarkInk) || ink == int(PixelCode::LightInk)
                       ? ink
                       : int(PixelCode::DefaultInk);
        }
    }
    if (m == 2 && joints_) code = int(PixelCode::Joint);
    return code;
}

int RenderWalk::Decide(const Tile& tile, int row, int x, int y, uint8_t m, const uint8_t* drawn,
                       RgbColour& rgb, bool& pieceStep) const {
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
            code = PieceColour(tile, 0, x, y, m, drawn, rgb, pieceStep);
            const int border = WholeBorderRule(pattern_, place, row, h_, x);
            if (border != kKeep) code = border;
        }
    } else {
        if (m == 0) {
            code = int(PixelCode::Unchanged);
        } else {
            const int piece = PieceAt(d, s_, h_, x, y);
            code = tile.present & (1u << piece)
                       ? PieceColour(tile, piece, x, y, m, drawn, rgb, pieceStep)
                       : int(PixelCode::Background);
        }
        const bool scalesHold = ScalesConditionHolds(pattern_, drawn, colours_, y, h_);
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

void RenderWalk::Write(int code, RgbColour rgb, uint8_t* p) const {
    if (symbols_ == SymbolDisplay::Symbols && code != int(PixelCode::Joint) &&
        code != int(PixelCode::DarkInk))
        code = int(PixelCode::LightInk);
    if (code == int(PixelCode::Unchanged)) return;
    PutRgb(p, code == int(PixelCode::Computed) ? rgb : ColourOfCode(code, colours_, &palette_));
}

// n pixels of one tile (or of the outside when tile is null) from x on, at tile row y.
void RenderWalk::DrawSpan(const Tile* tile, int row, int x, int y, int n, const uint8_t* maskRow,
                          int maskWidth, uint8_t* p) const {
    if (!tile) {
        const RgbColour c =
            symbols_ == SymbolDisplay::Symbols ? colours_.lightInk : colours_.outside;
        for (int i = 0; i < n; ++i, p += 3) PutRgb(p, c);
        return;
    }
    if (tile->simple) {
        const PaletteEntry& e = palette_[tile->record.colour[0]];
        const RgbColour colour{e.red, e.green, e.blue};
        const RgbColour edge = joints_ ? colours_.joint : colour;
        const int end = std::min(x + n, maskWidth);
        for (int i = x; i < end; ++i, p += 3) {
            const uint8_t m = maskRow[i];
            if (m != 0) PutRgb(p, m == 2 ? edge : colour);
        }
        return;
    }
    for (int i = x; i < x + n; ++i, p += 3) {
        const uint8_t m = i < maskWidth ? maskRow[i] : 0;
        RgbColour rgb{};
        bool pieceStep = false;
        Write(Decide(*tile, row, i, y, m, p, rgb, pieceStep), rgb, p);
    }
}

void RenderWalk::FollowProbe(int c, int r, bool shifted, int x, int y, const uint8_t* maskRow,
                             int maskWidth) {
    int code = int(PixelCode::Outside);
    RgbColour rgb{};
    bool pieceStep = false;
    if (Inside(c, r, shifted)) {
        Tile tile;
        ReadTile(c, r, shifted, tile);
        const uint8_t m = x < maskWidth ? maskRow[x] : 0;
        code = Decide(tile, r, x, y, m, probeDrawn_, rgb, pieceStep);
    }
    if (code == int(PixelCode::Unchanged)) return;
    const RgbColour drawn =
        code == int(PixelCode::Computed) ? rgb : ColourOfCode(code, colours_, &palette_);
    PutRgb(probeDrawn_, drawn);
    probeFound_ = pieceStep;
    if (!pieceStep) return;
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
    Tile tile;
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
        const CTileRaster* mask = shifted ? in_.maskA : in_.maskB;
        const bool maskHolds = HoldsCell(mask, 0, 0, y) && s > 0;
        const uint8_t* maskRow = maskHolds ? mask->data + size_t(y) * mask->width : nullptr;
        const int maskWidth = maskHolds ? std::min(mask->width, s) : 0;

        if (locate) {
            if (outRow == in_.probeY) {
                const int t = x + in_.probeX;
                FollowProbe(firstColumn_ + t / s, r, shifted, t % s, y, maskRow, maskWidth);
            }
        } else {
            uint8_t* p = out_.data + size_t(outRow) * width * 3;
            int c = firstColumn_;
            for (int column = 0; column < width;) {
                const int n = std::min(s - x, width - column);
                const bool inside = rowInside && Inside(c, r, shifted);
                if (inside) ReadTile(c, r, shifted, tile);
                DrawSpan(inside ? &tile : nullptr, r, x, y, n, maskRow, maskWidth, p);
                p += 3 * n;
                column += n;
                x = 0;
                ++c;
            }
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
