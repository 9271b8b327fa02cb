// The walk: setting up a drawing, the per-pixel decisions of the rules, the pre-fill, and the
// row walk itself, which drawing, bands and the hit test share.
#include "model/render/walk.h"

#include "model/render/checked_merge.h"
#include "model/render/line_patterns.h"
#include "model/patterns/pattern_edges.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace RenderDetail {

using namespace RenderRules;

template <class... T>
std::tuple<T...> ValuesOf(std::tuple<T&...>);

void RenderWalk::SwapWorkingVectors() {
    using Kept = decltype(ValuesOf(std::declval<RenderWalk&>().WorkingVectors()));
    thread_local Kept kept;
    auto vectors = WorkingVectors();
    [&]<size_t... I>(std::index_sequence<I...>) {
        (std::get<I>(vectors).swap(std::get<I>(kept)), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<Kept>>());
}

// A vector holding more than this after a drawing gives its storage back rather than keep it.
constexpr size_t kKeptBytes = size_t(16) << 20;
// Templates of tiles up to this size are kept for the thread's next drawing.
constexpr int kKeptTemplateLimit = 64;

// The inputs of the templates kept by this thread, valid when the last walk on it completed.
struct KeptTemplates {
    std::vector<uint8_t> key;
    bool valid = false;
};
thread_local KeptTemplates keptTemplates;

// The symbol rows kept by this thread (in its kept SymbolVectors), valid when the last walk on
// it that drew symbols completed; and the number of the thread's last walk.
struct KeptSymbols {
    KeptSymbolSpace space;
    bool valid = false;
    uint32_t walks = 0;
};
thread_local KeptSymbols keptSymbols;

// Takes over the thread's kept symbol rows where they are made for this walk's tile size and
// rows, and not mostly replaced ones; otherwise starts with none. A walk that draws no symbol
// leaves them as they are.
void RenderWalk::TakeKeptSymbols() {
    // A symbol checked by a walk of the same number long ago must not pass as checked.
    if (++keptSymbols.walks == 0) {
        keptSymbols.walks = 1;
        keptSymbols.valid = false;
    }
    walk_ = keptSymbols.walks;
    if (!symbolsOn_) return;
    symbolRowBytes_ = size_t(s_) * 3 + 8;
    const bool checked = !testBytes_.empty();
    const KeptSymbolSpace& kept = keptSymbols.space;
    const bool keep = keptSymbols.valid && kept.tileSize == s_ && kept.checked == checked &&
                      kept.replaced * 2 <= kept.total;
    keptSymbols.valid = false;
    if (keep) {
        symbolSpace_ = kept;
        return;
    }
    std::apply([](auto&... vectors) { (vectors.clear(), ...); }, SymbolVectors());
    symbolSpace_ = KeptSymbolSpace{};
    symbolSpace_.tileSize = s_;
    symbolSpace_.checked = checked;
}

// Hands the symbol rows back for the thread's next walk: valid when this one completed, for
// tiles up to the size whose templates are kept and within the kept bytes.
void RenderWalk::KeepSymbols() {
    if (!symbolsOn_) return;
    const bool keep = completed_ && s_ <= kKeptTemplateLimit && symbolSpace_.total <= kKeptBytes;
    if (!keep)
        std::apply([](auto&... vectors) { ((vectors.clear(), vectors.shrink_to_fit()), ...); },
                   SymbolVectors());
    keptSymbols.valid = keep;
    keptSymbols.space = symbolSpace_;
}

RenderWalk::~RenderWalk() {
    bool released = false;
    auto release = [&](auto& v) {
        if (v.capacity() * sizeof(v[0]) <= kKeptBytes) return false;
        v.clear();
        v.shrink_to_fit();
        return true;
    };
    std::apply([&](auto&... vectors) { (release(vectors), ...); }, OtherVectors());
    std::apply([&](auto&... vectors) { ((released = release(vectors) || released), ...); },
               TemplateVectors());
    KeepSymbols();
    SwapWorkingVectors();
    keptTemplates.valid = completed_ && !released && !templateKey_.empty();
    if (keptTemplates.valid) keptTemplates.key.swap(templateKey_);
}

std::vector<uint8_t> RenderWalk::TemplateInputsKey() const {
    std::vector<uint8_t> key;
    if (s_ > kKeptTemplateLimit) return key;
    auto add = [&](const void* bytes, size_t n) {
        const size_t at = key.size();
        key.resize(at + n);
        std::memcpy(key.data() + at, bytes, n);
    };
    const int values[] = {int(pattern_), s_, joints_, seamNeighbour_, int(symbols_)};
    add(values, sizeof values);
    const RgbColour colours[] = {colours_.background,  colours_.joint,      colours_.locatedMark,
                                 colours_.locateProbe, colours_.defaultInk, colours_.grey,
                                 colours_.darkInk,     colours_.lightInk,   colours_.red,
                                 colours_.green,       colours_.blue,       colours_.scaleGround,
                                 colours_.outside,     PrefillColourAt(0)};
    for (const RgbColour& c : colours) add(&c, sizeof c);
    // The mask cells the templates read, row by row with the width read.
    for (const bool shifted : {false, true})
        for (int y = 0; y < s_; ++y) {
            int width = 0;
            const uint8_t* row = MaskRow(shifted, y, width);
            add(&width, sizeof width);
            if (width > 0) add(row, size_t(width));
        }
    return key;
}

RenderWalk::RenderWalk(CTileRaster& out, const RenderInputs& in, int bandBegin, int bandEnd)
    : out_(out),
      in_(in),
      bandBegin_(std::max(0, bandBegin)),
      bandEnd_(std::min(out.height, bandEnd)),
      design_(in.design),
      pattern_(in.pattern),
      geometry_(GeometryOf(in.pattern)),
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
    SwapWorkingVectors();
    // The kept templates are this walk's now, valid again only once it completes.
    const bool keptValid = keptTemplates.valid;
    keptTemplates.valid = false;
    templateKey_ = TemplateInputsKey();
    const bool keep = keptValid && !templateKey_.empty() && keptTemplates.key == templateKey_;
    if (!keep) {
        std::apply([](auto&... vectors) { (vectors.clear(), ...); }, TemplateVectors());
        kindBlocks_.assign(7 * 256, -1);
    }
    std::apply([](auto&... vectors) { (vectors.clear(), ...); }, OtherVectors());
    // Never read beyond the design raster, whatever counts the caller passes.
    const int designColumns = design_ && design_->Holds(0) ? design_->TileColumns() : 0;
    const int designRows = design_ && design_->Holds(0) ? design_->TileRows() : 0;
    columns_ = std::clamp(columns_, 0, designColumns);
    rows_ = std::clamp(rows_, 0, designRows);

    const int variants = DrawnTextureVariants(in.paletteKind);
    std::fill(std::begin(textureBlock_), std::end(textureBlock_), -1);
    if (in.texturesShown && variants > 0 && in.textureTiles && in.textureTileCount > 0 &&
        in.textureNamed && in.tileColours) {
        texturesOn_ = true;
        textureLimit_ = std::min(variants * 1024, in.textureTileCount);
        textureVariants_ = variants;
        for (int value = 0; value < 256; ++value) {
            int turns = 0;
            int variant = 0;
            SplitTextureValue(value, turns, variant, in.paletteKind);
            textureSlot_[value] = uint16_t(turns * variants + variant);
        }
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
    stampsOn_ =
        std::endian::native == std::endian::little && in.shortcuts && s_ >= 3 && s_ <= kStampLimit;
    patternsOn_ = std::endian::native == std::endian::little && in.shortcuts;
    const size_t tileBytes = size_t(std::max(s_, 1)) * 3;
    linePatternLength_ = tileBytes * std::max<size_t>(1, (2048 + tileBytes - 1) / tileBytes);
    if (patternsOn_ && pattern_ == PavingPattern::Scales1) {
        const size_t length = linePatternLength_;
        testBytes_.assign(6 * length, 0);
        scratch_.assign(length + 4, 0);
        const RgbColour tested[3] = {colours_.scaleGround, colours_.darkInk, colours_.lightInk};
        for (size_t i = 0; i < length; ++i) {
            for (int k = 0; k < 3; ++k)
                testBytes_[size_t(k) * length + i] = Channel(tested[k], int(i % 3));
            testBytes_[(3 + i % 3) * length + i] = 0xFF;
        }
    }
    for (int k = 0; k < 256; ++k) {
        inkColour_[k] = InkOf(k);
        ColourWords(PieceColourOf(k), pieceWords_[k]);
        ColourWords(inkColour_[k], inkWords_[k]);
    }
    // Symbols are drawn over the rows of line patterns, in whole words.
    symbolsOn_ = symbols_ != SymbolDisplay::Colours && in.symbolImages;
    TakeKeptSymbols();
    linePath_ = !texturesOn_ && patternsOn_ &&
                (symbols_ == SymbolDisplay::Colours ||
                 (s_ >= 3 && (size_t(s_) * 3 + 7) / 8 <= kMaxStampWords));
    symbolStamps_ = linePath_ && symbolsOn_ && stampsOn_ && pattern_ != PavingPattern::Scales1;
    // Textured colours are drawn over the pre-fill of a fresh row as it is drawn, too.
    lazyPrefill_ = linePath_ || (texturesOn_ && symbols_ == SymbolDisplay::Colours);
    for (size_t offset = 0; s_ >= 3;) {
        const size_t bytes = size_t(s_) * 3;
        wordOffsets_.push_back(uint32_t(std::min(offset, bytes - 8)));
        wordPhases_.push_back(uint8_t(wordOffsets_.back() % 3));
        if (offset + 8 >= bytes) break;
        offset += 8;
    }
}

RgbColour RenderWalk::PieceColourOf(int k) const {
    if (symbols_ == SymbolDisplay::Symbols) return colours_.lightInk;
    const PaletteEntry& e = palette_[k];
    return {e.red, e.green, e.blue};
}

// The ink of colour k's symbol: its ink code's colour, light in the symbols display but for the
// dark ink.
RgbColour RenderWalk::InkOf(int k) const {
    const int ink = in_.symbolInks ? in_.symbolInks[k] : int(PixelCode::DefaultInk);
    const int code = ink == int(PixelCode::DarkInk) || ink == int(PixelCode::LightInk)
                         ? ink
                         : int(PixelCode::DefaultInk);
    return symbols_ == SymbolDisplay::Symbols && code != int(PixelCode::DarkInk)
               ? colours_.lightInk
               : ColourOfCode(code, colours_, &palette_);
}

// The symbol image of colour k on a piece of a tile of the division, null where none is drawn.
const CTileRaster* RenderWalk::SymbolOf(const CTileRaster* images, int division, int k) const {
    if (symbols_ == SymbolDisplay::Colours || !images) return nullptr;
    const CTileRaster* image = &images[division * 256 + k];
    return HoldsCell(image, 0, 0, 0) ? image : nullptr;
}

// The symbols and inks of a SpanTile's pieces; a tile with a symbol is not plain.
void RenderWalk::AssignSymbols(SpanTile& t, const CTileRaster* images) const {
    for (int p = 0; p < 4; ++p) {
        const int k = t.tile.record.colour[p];
        t.symbol[p] = SymbolOf(images, t.tile.division, k);
        t.ink[p] = inkColour_[k];
        if (t.symbol[p]) t.plain = false;
    }
}
RgbColour RenderWalk::PrefillColourAt(int outRow) const {
    if (outRow == out_.height - 1 && geometry_.jointLastRow) return colours_.joint;
    switch (geometry_.preFill) {
        case PatternPreFill::Joint:
            return colours_.joint;
        case PatternPreFill::ScaleGround:
            return colours_.scaleGround;
        default:
            return colours_.background;
    }
}

// The pre-fill of rows first .. end - 1, which the window holds.
void RenderWalk::Prefill(int first, int end) {
    if (geometry_.preFill == PatternPreFill::None) return;
    // Drawn by line patterns, every fresh row is written whole, its pre-fill with it.
    for (int row = first; row < end; ++row)
        if (!lazyPrefill_ || PrefillColourAt(row) != PrefillColourAt(0))
            FillRgbRun(window_->Row(row), PrefillColourAt(row), out_.width);
}

int RenderWalk::MostRowOverlap() const {
    const int most =
        std::max(RowOverlap(pattern_, s_, h_, false), RowOverlap(pattern_, s_, h_, true));
    return std::clamp(most, 0, s_);
}

void RenderWalk::ReadTile(int c, int r, bool shifted, Tile& tile) {
    design_->GetTile(c, r, tile.record);
    tile.division = tile.record.division <= 6 ? tile.record.division : 0;
    tile.leftAbsent = 0;
    if (seamNeighbour_ && c > 0) {
        TileRecord left;
        if (design_->GetTile(c - 1, r, left)) tile.leftAbsent = left.absent;
    }
    tile.place = {r == 0, r == rows_ - 1, c == columns_ - 1, shifted, c == 0};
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

void RenderWalk::FollowProbe(int c, int r, bool shifted, int x, int y, const uint8_t* maskRow,
                             int maskWidth) {
    int code = int(PixelCode::Outside);
    int piece = -1;
    int absentPiece = -1;
    Tile tile;
    if (Inside(c, r, shifted)) {
        ReadTile(c, r, shifted, tile);
        const uint8_t m = x < maskWidth ? maskRow[x] : 0;
        const bool scalesHold = ScalesConditionHolds(pattern_, probeDrawn_, colours_, y, h_);
        code = Decide(tile, r, x, y, m, scalesHold, piece);
        // A piece left out shows the background inside the tile's shape: the probe is on that
        // piece all the same (the region tools put it back).
        if (piece < 0 && m != 0 && code == int(PixelCode::Background))
            absentPiece = tile.division == 0 ? 0 : PieceAt(tile.division, s_, h_, x, y);
        // A present piece is under the probe where it is drawn, in its colour or in the joint
        // along its edge or cut; not where a border rule draws the outside or the background.
        if (code != int(PixelCode::Computed) && code != int(PixelCode::Joint)) piece = -1;
    }
    if (code == int(PixelCode::Unchanged)) return;
    const RgbColour drawn = code == int(PixelCode::Computed)
                                ? PieceRgb(tile, piece, x, y)
                                : ColourOfCode(code, colours_, &palette_);
    PutRgb(probeDrawn_, drawn);
    probeFound_ = piece >= 0 || absentPiece >= 0;
    if (!probeFound_) return;
    // The tile's left edge and the row the view's tools count from.
    const int64_t index = int64_t(in_.probeY) * out_.width + in_.probeX;
    const int64_t yOut = out_.height + y - (int64_t(out_.count) - index) / out_.width - s_ - 1;
    probeResult_.found = true;
    probeResult_.present = piece >= 0;
    probeResult_.column = c;
    probeResult_.row = r;
    // x and y tell a drawn piece only (-1: none drawn there).
    probeResult_.x = piece >= 0 ? in_.probeX - x : -1;
    probeResult_.y = piece >= 0 ? int(std::max<int64_t>(0, yOut)) : -1;
    probeResult_.top = in_.probeY - (s_ - 1 - y);
    probeResult_.piece = piece >= 0 ? piece : absentPiece;
    probeResult_.quarter = CTileRaster::LocateQuarter(in_.quarterKind, s_, x, y);
}

void RenderWalk::ReportProbe() {
    if (!probeFound_) return;
    if (in_.located) *in_.located = probeResult_;
    if (probeResult_.present) out_.SetPixelRgb(in_.probeX, in_.probeY, colours_.locatedMark);
}

void RenderWalk::Run() {
    const int width = out_.width;
    const int height = out_.height;
    const bool locate = in_.locate;
    if (locate) {
        if (in_.probeX < 0 || in_.probeY < 0 || in_.probeX >= width || in_.probeY >= height) return;
        const RgbColour start =
            geometry_.preFill == PatternPreFill::None
                ? RgbAt(out_.data + (size_t(in_.probeY) * width + in_.probeX) * 3)
                : PrefillColourAt(in_.probeY);
        PutRgb(probeDrawn_, start);
    }
    RowWindow window(out_, in_, bandBegin_, bandEnd_, MostRowOverlap());
    window_ = &window;
    if (!locate) Prefill(bandBegin_, window.End());

    const int s = s_;
    const int h = h_;
    const bool halfFirstRow = geometry_.halfFirstRow;
    // A view scrolled onto the lower row of a pair of triangle rows starts at its upper row, so
    // that its first band shows both.
    int r = FirstDrawnRow(geometry_, firstRow_, rows_);
    int y = halfFirstRow ? h - 1 : s - 1;
    if (y < 0) {
        ++r;
        y = s - 1;
    }
    bool stepPending = false;
    int preparedRow = -1;
    int preparedX = -1;
    int lastDrawnRow = -1;  // the output row drawn last, at tile row y + 1 of the prepared row
    int lastDrawnY = -1;
    // Rows after the highest one drawn hold the pre-fill (all but the last, which may hold
    // a joint); patterns without a pre-fill have none.
    int maxDrawnRow = -1;
    const int freshEnd = geometry_.preFill == PatternPreFill::None           ? 0
                         : PrefillColourAt(height - 1) == PrefillColourAt(0) ? height
                                                                             : height - 1;
    // The walk goes on past the last output row to the start of the next tile row: stepped
    // back over the row above, it may still cover the last output rows (the lower part of that
    // row and the gaps beside it, or the second row of a pair of triangle rows).
    for (int outRow = 0;;) {
        if (outRow >= height && !stepPending) {
            outRow += y + 1;
            ++r;
            y = s - 1;
            stepPending = true;
        }
        const bool shifted = IsShiftedRow(r, rows_);
        const bool rowInside = Inside(firstColumn_, r, shifted);
        if (stepPending && rowInside) {
            const int k = RowOverlap(pattern_, s, h, shifted);
            if (outRow >= k) outRow -= k;
            stepPending = false;
        }
        if (outRow >= height) break;
        int x = geometry_.offsetRows && shifted ? h : 0;

        if (locate) {
            if (outRow == in_.probeY) {
                int maskWidth = 0;
                const uint8_t* maskRow = MaskRow(shifted, y, maskWidth);
                const int t = x + in_.probeX;
                FollowProbe(firstColumn_ + t / s, r, shifted, t % s, y, maskRow, maskWidth);
            }
        } else if (outRow < bandBegin_ || outRow >= bandEnd_) {
            // Another band draws it; a row drawn next is not after this one.
            maxDrawnRow = std::max(maxDrawnRow, outRow);
            lastDrawnRow = -1;
        } else {
            bool afterRowAbove = lastDrawnRow == outRow - 1 && lastDrawnY == y + 1;
            if (r != preparedRow || x != preparedX) {
                PrepareRow(r, shifted, x);
                preparedRow = r;
                preparedX = x;
                afterRowAbove = false;
            }
            // In the symbols display a row drawn for the first time is written whole (the
            // unchanged areas in light ink); later tile rows keep what it shows.
            const bool fresh =
                outRow > maxDrawnRow && (outRow < freshEnd || symbols_ == SymbolDisplay::Symbols);
            if (!window.Holds(outRow)) {
                // The next tile row starts y + 1 rows on, less its step back; the rows after
                // it start no higher. Each first row may read the row above.
                const int next =
                    outRow + y + 1 - RowOverlap(pattern_, s, h, IsShiftedRow(r + 1, rows_));
                const int firstNew = window.SlideTo(outRow, std::min(outRow, next) - 1);
                Prefill(firstNew, window.End());
            }
            DrawRow(y, afterRowAbove, fresh, window.Row(outRow));
            window.Drawn(outRow);
            maxDrawnRow = std::max(maxDrawnRow, outRow);
            lastDrawnRow = outRow;
            lastDrawnY = y;
        }

        ++outRow;
        if (--y < 0) {
            ++r;
            y = s - 1;
            stepPending = true;
        }
    }
    if (locate)
        ReportProbe();
    else
        window.Finish();
    window_ = nullptr;
    completed_ = true;
}

}  // namespace RenderDetail
