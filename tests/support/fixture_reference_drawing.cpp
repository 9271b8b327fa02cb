/*
 * Draws a tile design pixel by pixel into an RGB raster by the RenderRules functions, one output
 * row at a time. ReferenceDrawing checks the output, tile size and design; Reference::Draw then
 * pre-fills a ground and walks tile rows, each from its pixel row s_ - 1 downward in y. For each
 * output pixel, Pixel finds the tile and its mask value, Decide picks a code, and that code
 * becomes a piece or texture colour, a symbol ink or a fixed colour. A per-row drawn flag is kept
 * because overlapping patterns reach some output rows from two tile rows.
 */
#include "support/fixture_reference_drawing.h"

#include "model/raster/limits.h"
#include "model/patterns/pattern_edges.h"
#include "model/render/render_rules.h"
#include "model/palette/texture_values.h"

#include <algorithm>
#include <vector>

using namespace RenderRules;

namespace {

// A cell is readable only when the raster exists, is allocated, holds the asked mode and (x, y)
// lies within its width and height; every raw read below goes through this check.
bool HasCell(const CTileRaster* r, int mode, int x, int y) {
    return r && r->allocated == 1 && r->Holds(mode) && x >= 0 && y >= 0 && x < r->width &&
           y < r->height;
}

RgbColour ReadPixel(const uint8_t* p) {
    return {p[0], p[1], p[2]};
}

// The drawing rules for one pixel of one drawing.
class Reference {
  public:
    Reference(CTileRaster& out, const RenderInputs& in) : out_(out), in_(in) {
        s_ = in.tileSize;
        h_ = RoundToInt(s_ * 0.5);
        // Without a design holding mode 0, both counts clamp to 0, so Inside is false everywhere
        // and every pixel keeps the Outside code, which the symbols display turns into light ink.
        const bool design = in.design && in.design->Holds(0);
        columns_ = std::clamp(in.columns, 0, design ? in.design->TileColumns() : 0);
        rows_ = std::clamp(in.rows, 0, design ? in.design->TileRows() : 0);
        // Locating forces the colours display, so SymbolInked returns false and no symbol ink is
        // drawn.
        display_ = in.locate ? SymbolDisplay::Colours : in.symbolDisplay;
        static const PaletteTable kNone{};
        // A missing palette points at an empty static table, so palette_ is never null.
        palette_ = in.designColours ? in.designColours : &kNone;
        const PaletteKind kind = in.paletteKind;
        // Only the three textured kinds have variants; any other kind leaves variants_ at 0, and
        // with it textures_ false.
        variants_ = kind == PaletteKind::Textured25 || kind == PaletteKind::Textured10 ||
                            kind == PaletteKind::Textured1
                        ? TextureVariantCount(kind)
                        : 0;
        // Textures are used only when every input PieceColour reads is present, so it can index
        // them without further null checks.
        textures_ = in.texturesShown && variants_ > 0 && in.textureTiles &&
                    in.textureTileCount > 0 && in.textureNamed && in.tileColours;
    }

    void Draw() {
        PreFill();
        const PavingPattern p = in_.pattern;
        const int firstColumn = std::max(0, in_.firstColumn);
        int r = std::max(0, in_.firstRow);
        // Triangle rows pair up: the drawing starts at the upper row of the first pair (the
        // top row of an odd count is cut).
        if (p == PavingPattern::Triangles && r < rows_ && !IsShiftedRow(r, rows_))
            r = r == 0 ? 1 : r - 1;
        // The first visible row of the overlapping patterns shows only its lower half.
        const bool halfFirstRow = p != PavingPattern::Squares &&
                                  p != PavingPattern::CrossedJoints &&
                                  p != PavingPattern::Triangles;
        // Example: tile size 10 gives h_ 5, so an overlapping pattern starts at y 4 (the lower
        // half of the tile row) and the others start at y 9.
        int y = halfFirstRow ? h_ - 1 : s_ - 1;
        // When h_ is 0 the half row is empty, so drawing starts from the top of the next tile row.
        if (y < 0) {
            ++r;
            y = s_ - 1;
        }
        bool stepBack = false;
        std::vector<bool> drawn(size_t(out_.height), false);  // by an earlier tile row
        // Past the last output row, the next tile row may step back over the one above into
        // the output: the walk ends only where it starts below the output.
        for (int outRow = 0;;) {
            // Once the output is full, outRow skips the rest of the current tile row (y + 1 pixel
            // rows) and a step back is armed, so an overlapping next row can still bring the walk
            // back inside.
            if (outRow >= out_.height && !stepBack) {
                outRow += y + 1;
                ++r;
                y = s_ - 1;
                stepBack = true;
            }
            const bool shifted = IsShiftedRow(r, rows_);
            // A step back happens only into a tile row that exists at firstColumn. RowOverlap
            // gives how many pixel rows it shares with the row above, and the walk rewinds that
            // many when outRow allows.
            if (stepBack && Inside(firstColumn, r, shifted)) {
                const int k = RowOverlap(p, s_, h_, shifted);
                if (outRow >= k) outRow -= k;
                stepBack = false;
            }
            // This is the loop's only exit: the row lies below the output even after any step
            // back.
            if (outRow >= out_.height) break;
            // Shifted rows of every pattern but squares start half a tile in. Example with s_ 10
            // and h_ 5: output column 7 is t 12, which is tile firstColumn + 1 at x 2.
            const int start = p != PavingPattern::Squares && shifted ? h_ : 0;
            for (int column = 0; column < out_.width; ++column) {
                const int t = start + column;
                uint8_t* pixel = out_.data + (size_t(outRow) * out_.width + column) * 3;
                Pixel(firstColumn + t / s_, r, shifted, t % s_, y, !drawn[size_t(outRow)], pixel);
            }
            // The flag is set after the row's pixels are drawn, so Pixel sees firstDrawn true only
            // for the first tile row to reach that output row.
            drawn[size_t(outRow)] = true;
            ++outRow;
            // Leaving a tile row's last pixel row moves to the next tile row; its overlap is
            // checked at the top of the next pass.
            if (--y < 0) {
                ++r;
                y = s_ - 1;
                stepBack = true;
            }
        }
    }

  private:
    bool Inside(int c, int r, bool shifted) const {
        // A row that is not shifted holds one tile fewer (columns_ - 1) in every pattern but
        // squares.
        const bool full = in_.pattern == PavingPattern::Squares || shifted;
        return r < rows_ && c < (full ? columns_ : columns_ - 1);
    }

    void PreFill() {
        const RenderColours& k = in_.colours;
        // Squares gets no ground. Circles get the joint colour, Scales1 the scale ground and the
        // other patterns the background.
        switch (in_.pattern) {
            case PavingPattern::Squares:
                return;
            case PavingPattern::Circles:
                out_.FillRgb(k.joint);
                break;
            case PavingPattern::Scales1:
                out_.FillRgb(k.scaleGround);
                break;
            default:
                out_.FillRgb(k.background);
                break;
        }
        // Squares45 and Triangles also get their last output row in the joint colour.
        if (in_.pattern == PavingPattern::Squares45 || in_.pattern == PavingPattern::Triangles)
            out_.FillRowRgb(out_.height - 1, k.joint);
    }

    // The code of the pixel at (x, y) of tile (c, r); Computed stands for piece `piece`.
    int Decide(const TileRecord& t, int division, int leftAbsent, const TilePlace& place, int r,
               int x, int y, uint8_t m, bool holds, int& piece) const {
        const PavingPattern p = in_.pattern;
        const bool joints = in_.jointsShown;
        // Where the scales condition fails (holds false), absent parts and present pieces both
        // leave the pixel unchanged instead of painting the background.
        const int absentCode = holds ? int(PixelCode::Background) : int(PixelCode::Unchanged);
        // present records the piece, and turns mask value 2 into a joint when joints are shown;
        // otherwise the pixel is Computed.
        auto present = [&](int k) {
            if (!holds) return int(PixelCode::Unchanged);
            piece = k;
            return m == 2 && joints ? int(PixelCode::Joint) : int(PixelCode::Computed);
        };
        int code = int(PixelCode::Unchanged);
        // A tile that is wholly absent leaves mask-0 pixels unchanged and paints the rest with the
        // absent code.
        if (t.absent == AbsentPieces::WholeTile) {
            code = m == 0 ? int(PixelCode::Unchanged) : absentCode;
        } else if (division == 0) {
            if (m != 0) {
                code = t.absent != 0 ? absentCode : present(0);
                if (t.absent == 0) {
                    const int border = WholeBorderRule(p, place, r, h_, x);
                    if (border != kKeep) code = border;
                }
            }
        } else {
            if (m != 0) {
                const int k = PieceAt(division, s_, h_, x, y);
                // PresentMask gives one bit per piece, and piece k is drawn when its bit is set;
                // for k 2 the test is the bit of value 4.
                code = AbsentPieces::PresentMask(division, t.absent) & (1u << k) ? present(k)
                                                                                  : absentCode;
            }
            // Divisions 1 to 4 use the two-piece joint and border rules; 5 uses the quarter rules
            // and 6 the triangle rules. There a joint line is painted only over the mask, with
            // joints shown and the scales condition holding.
            if (division <= 4) {
                if (m != 0) {
                    const int joint = TwoPieceJointRule(p, division, t.absent, leftAbsent, place,
                                                        joints, holds, s_, h_, x, y);
                    if (joint != kKeep) code = joint;
                }
                const int border = TwoPieceBorderRule(p, division, t.absent, place, h_, x, y);
                if (border != kKeep) code = border;
            } else {
                const bool line = division == 5 ? QuartersJoint(p, t.absent, place, h_, x, y)
                                                : TrianglesJoint(p, t.absent, s_, x, y);
                if (m != 0 && joints && holds && line) code = int(PixelCode::Joint);
                if (division == 5) {
                    const int border = QuartersBorderRule(p, t.absent, place, h_, x, y);
                    if (border != kKeep) code = border;
                }
            }
        }
        // This check runs last, so no other code survives beyond the end of a shifted row.
        if (BeyondShiftedRowEnd(p, place, h_, x)) code = int(PixelCode::Outside);
        return code;
    }

    // The colour of piece k of a tile: its loaded texture tile's pixel, else its palette colour.
    RgbColour PieceColour(const TileRecord& t, int k, int x, int y) const {
        const int colour = t.colour[k];
        const PaletteEntry& e = (*palette_)[colour];
        if (textures_ && in_.textureNamed[colour]) {
            int turns = 0, variant = 0;
            SplitTextureValue(t.texture[k], turns, variant, in_.paletteKind);
            const int index = TextureTileIndex(in_.paletteKind, {e.red, e.green, e.blue}, turns,
                                               variant, *in_.tileColours);
            // The index must fall below both the loaded tile count and variants_ x 1024. An index
            // out of range, or a tile lacking the cell, falls back to the palette colour.
            const int limit = std::min(variants_ * 1024, in_.textureTileCount);
            if (index >= 0 && index < limit) {
                const CTileRaster* tile = &in_.textureTiles[index];
                // Texture tiles are read with y reversed, at row s_ - 1 - y, so y 0 reads the
                // tile's last row.
                const int row = s_ - 1 - y;
                if (HasCell(tile, 1, x, row))
                    return ReadPixel(tile->data + (size_t(row) * tile->width + x) * 3);
            }
        }
        return {e.red, e.green, e.blue};
    }

    // The ink code of colour k's symbol where its image for the division is inked at (x, y).
    bool SymbolInked(bool shifted, int division, int colour, int x, int y) const {
        if (display_ == SymbolDisplay::Colours) return false;
        const CTileRaster* images = in_.symbolImages;
        // Unshifted triangle rows use the second symbol set when one is given.
        if (in_.pattern == PavingPattern::Triangles && !shifted && in_.symbolImagesSet1)
            images = in_.symbolImagesSet1;
        if (!images) return false;
        // Images are laid out 256 per division: division 2, colour 5 is image 517.
        const CTileRaster* image = &images[division * 256 + colour];
        const int row = s_ - 1 - y;
        return HasCell(image, 0, 0, 0) && HasCell(image, 0, x, row) &&
               image->data[size_t(row) * image->width + x] != 0;
    }

    int InkCode(int colour) const {
        // A missing ink table, or any ink other than dark or light, gives the default ink.
        const int ink = in_.symbolInks ? in_.symbolInks[colour] : int(PixelCode::DefaultInk);
        return ink == int(PixelCode::DarkInk) || ink == int(PixelCode::LightInk)
                   ? ink
                   : int(PixelCode::DefaultInk);
    }

    // firstDrawn: no earlier tile row has drawn the pixel's output row.
    void Pixel(int c, int r, bool shifted, int x, int y, bool firstDrawn, uint8_t* pixel) const {
        int code = int(PixelCode::Outside);
        int piece = -1;
        TileRecord t;
        int division = 0;
        if (Inside(c, r, shifted)) {
            in_.design->GetTile(c, r, t);
            // Division values above 6 are drawn as division 0.
            division = t.division <= 6 ? t.division : 0;
            int leftAbsent = 0;
            TileRecord left;
            // Seam joints take the left neighbour's absent pieces, only for squares with joints
            // shown, and only when that tile can be read.
            if (in_.seamJoints && in_.jointsShown && in_.pattern == PavingPattern::Squares &&
                c > 0 && in_.design->GetTile(c - 1, r, left))
                leftAbsent = left.absent;
            const TilePlace place{r == 0, r == rows_ - 1, c == columns_ - 1, shifted, c == 0};
            // Shifted rows read maskA and the others maskB; a pixel outside the mask reads mask
            // value 0.
            const CTileRaster* mask = shifted ? in_.maskA : in_.maskB;
            const uint8_t m =
                HasCell(mask, 0, x, y) && x < s_ ? mask->data[size_t(y) * mask->width + x] : 0;
            const bool holds = ScalesConditionHolds(in_.pattern, pixel, in_.colours, y, h_);
            code = Decide(t, division, leftAbsent, place, r, x, y, m, holds, piece);
        }
        RgbColour colour{};
        const bool symbolsOnly = display_ == SymbolDisplay::Symbols;
        if (code == int(PixelCode::Computed)) {
            const int k = t.colour[piece];
            // A computed piece whose colour's symbol is inked here becomes that ink. Otherwise it
            // takes the light ink in the symbols display, or its piece colour.
            if (SymbolInked(shifted, division, k, x, y)) {
                code = InkCode(k);
            } else {
                colour = symbolsOnly ? in_.colours.lightInk : PieceColour(t, piece, x, y);
            }
        }
        // The symbols display turns the unchanged areas light where a row is first drawn only,
        // so that a later tile row never erases what an earlier one drew there.
        if (symbolsOnly && code == int(PixelCode::Unchanged) && !firstDrawn) return;
        // In the symbols display every code but joint, dark ink and computed becomes light ink;
        // computed pixels already hold the light ink from above.
        if (symbolsOnly && code != int(PixelCode::Joint) && code != int(PixelCode::DarkInk))
            code = code == int(PixelCode::Computed) ? code : int(PixelCode::LightInk);
        if (code == int(PixelCode::Unchanged)) return;
        // Fixed codes get their colour from ColourOfCode; Computed keeps the colour found above.
        if (code != int(PixelCode::Computed)) colour = ColourOfCode(code, in_.colours, palette_);
        pixel[0] = colour.red;
        pixel[1] = colour.green;
        pixel[2] = colour.blue;
    }

    CTileRaster& out_;
    const RenderInputs& in_;
    int s_ = 0;
    int h_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    SymbolDisplay display_ = SymbolDisplay::Colours;
    const PaletteTable* palette_ = nullptr;
    int variants_ = 0;
    bool textures_ = false;
};

}  // namespace

// Returns false, leaving the output untouched, when the output holds no mode-1 cells or has no
// area, when the tile size is outside 1 to kMaxTilePixels, or when a given design lacks mode 0; a
// null design still draws.
bool ReferenceDrawing(CTileRaster& out, const RenderInputs& in) {
    if (!out.Holds(1) || out.width <= 0 || out.height <= 0) return false;
    if (in.tileSize <= 0 || in.tileSize > kMaxTilePixels) return false;
    if (in.design && !in.design->Holds(0)) return false;
    Reference(out, in).Draw();
    return true;
}
