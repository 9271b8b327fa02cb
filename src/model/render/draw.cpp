// Drawing an output row of the prepared tile row: by line patterns and stamps where they apply,
// by runs of slots and pixel by pixel elsewhere.
#include "model/render/walk.h"

#include "model/render/checked_merge.h"
#include "model/render/line_patterns.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace RenderDetail {

using namespace RenderRules;

// The output row at p, tile row y of the prepared tiles. After the row above (the same tiles
// at y + 1, drawn just before), only the spans that do not repeat it are drawn and the pixels
// between them are copied.
void RenderWalk::DrawRow(int y, bool afterRowAbove, bool fresh, uint8_t* p) {
    const int width = out_.width;
    const int s = s_;
    lineFresh_ = fresh;
    if (common_ >= 0 && DrawLineByPattern(y, p)) return;
    // Drawn tile by tile, a fresh row keeps the pre-fill where the tiles keep what is there.
    if (fresh && lazyPrefill_) FillRgbRun(p, PrefillColourAt(0), width);
    MaterialiseRow();
    auto drawSpan = [&](int j, int column) {
        const int x = j == 0 ? rowFirstX_ : 0;
        const int n = std::min(s - x, width - column);
        DrawTileLine(j, x, y, n, p + size_t(column) * 3);
        return column + n;
    };
    if (!afterRowAbove || !rowCopies_) {
        if (!textureRuns_.empty()) return DrawTexturedRow(y, p);
        for (int j = 0, column = 0; column < width; ++j) column = drawSpan(j, column);
        return;
    }
    const uint8_t* above = p - size_t(width) * 3;
    int copied = 0;  // the columns before it are written
    for (const int32_t j : spansToDraw_[size_t(y)]) {
        const int column = j == 0 ? 0 : j * s - rowFirstX_;
        if (column >= width) break;
        std::memcpy(p + size_t(copied) * 3, above + size_t(copied) * 3,
                    size_t(column - copied) * 3);
        copied = drawSpan(j, column);
    }
    std::memcpy(p + size_t(copied) * 3, above + size_t(copied) * 3, size_t(width - copied) * 3);
}

// The output row at p of a prepared row with runs of textured tiles: each run by one loop over
// its tiles with one stamp, the tiles between runs one by one.
void RenderWalk::DrawTexturedRow(int y, uint8_t* p) {
    const int width = out_.width;
    int j = 0;
    int column = 0;
    auto drawUpTo = [&](int end) {
        for (; j < end && column < width; ++j) {
            const int x = j == 0 ? rowFirstX_ : 0;
            const int n = std::min(s_ - x, width - column);
            DrawTileLine(j, x, y, n, p + size_t(column) * 3);
            column += n;
        }
    };
    for (const TextureRun& run : textureRuns_) {
        drawUpTo(run.j);
        const Stamp& stamp = StampOf(run.templateNumber, y);
        if (!stamp.usable || stamp.test != kNoTest) {
            drawUpTo(run.j + run.count);
            continue;
        }
        DrawTextureStamps(stamp, &textureSpans_[size_t(run.j)], run.count, y,
                          p + size_t(run.column) * 3);
        j = run.j + run.count;
        column = run.column + run.count * s_;
    }
    drawUpTo(rowCount_);
}

// The output row of a line pattern that keeps nothing, drawn from the prepared row's colour line
// the first time the row draws it.
const uint8_t* RenderWalk::CachedLine(const LinePattern& pattern) {
    const size_t total = size_t(out_.width) * 3;
    lineCache_.resize(total * kCachedLines);
    const uint64_t key =
        uint64_t(colourLineRow_ >= 0 ? symbolLineVersion_ : 0) << 32 | (pattern.first + 1);
    for (int i = 0; i < kCachedLines; ++i)
        if (cachedPattern_[i] == key) return lineCache_.data() + size_t(i) * total;
    const int slot = nextCachedLine_;
    nextCachedLine_ = (nextCachedLine_ + 1) % kCachedLines;
    cachedPattern_[slot] = key;
    uint8_t* line = lineCache_.data() + size_t(slot) * total;
    const size_t length = linePatternLength_;
    const uint8_t* fixed = patternBytes_.data() + pattern.first;
    const uint8_t* mask = fixed + length;
    const uint8_t* colour = LineColours() + size_t(rowFirstX_) * 3;
    for (size_t done = 0, index = size_t(rowFirstX_) * 3 % length; done < total; index = 0) {
        const size_t n = std::min(total - done, length - index);
        MergePattern(line + done, colour + done, fixed + index, mask + index, n);
        done += n;
    }
    return line;
}

// The output row at p, tile row y of the prepared row: the columns of its common tiles from the
// line pattern of their template row, the other tiles tile by tile. False where the pattern
// reads the pixels back (for the Scales1 condition): nothing is drawn then.
bool RenderWalk::DrawLineByPattern(int y, uint8_t* p) {
    const LinePattern& pattern = LinePatternOf(size_t(common_), y, lineFresh_);
    // Symbols over a row that turns on the row above are drawn where its pixels held the
    // condition, which the drawing marks in lineFails_; its failing pixels must all keep.
    const bool checkedSymbols = pattern.test != kNoTest && symbolsOn_;
    if (!pattern.usable || (checkedSymbols && !pattern.failKeeps)) return false;
    // The common tiles' symbols of the row stand in the colour line.
    const int imageRow = s_ - 1 - y;
    if (symbolsOn_) ColourLineForRow(imageRow);
    // The failing pixels of a checked row are marked for its special tiles' stamps too.
    const bool checked = pattern.test != kNoTest;
    if (checked) lineFails_.resize(size_t(out_.width) * 3 + 8);
    const size_t total = size_t(out_.width) * 3;
    const size_t start = size_t(rowFirstX_) * 3;  // the row's first byte in the colour line
    if (!pattern.keeps && pattern.shared && (colourLineRow_ < 0 || pattern.test == kNoTest)) {
        const uint8_t* line = CachedLine(pattern);
        // Where no special tile keeps what is there, the whole row is copied.
        if (lineFresh_ ? specialsKeepOnFresh_ : specialsKeep_)
            KeepSpecials(p, line, SpecialMask() + start, total);
        else
            std::memcpy(p, line, total);
    } else {
        const size_t length = linePatternLength_;
        const uint8_t* fixed = patternBytes_.data() + pattern.first;
        const uint8_t* colour = LineColours() + start;
        // Where neither the pattern nor a special tile keeps anything, the row is written whole.
        const bool writesAll = pattern.test == kNoTest && !pattern.keeps &&
                               !(lineFresh_ ? specialsKeepOnFresh_ : specialsKeep_);
        const uint8_t* specials = writesAll ? nullptr : SpecialMask() + start;
        for (size_t done = 0, index = start % length; done < total; index = 0) {
            const size_t n = std::min(total - done, length - index);
            const uint8_t* bytes[6] = {};
            for (int k = 0; k < (pattern.test == kNoTest ? 3 : 6); ++k)
                bytes[k] = fixed + size_t(k) * length + index;
            if (writesAll) {
                MergePattern(p + done, colour + done, bytes[0], bytes[1], n);
            } else if (pattern.test == kNoTest) {
                MergePatternKeeping(p + done, colour + done, bytes[0], bytes[1], bytes[2],
                                    specials + done, n);
            } else {
                CheckedMerge merge;
                std::copy(std::begin(bytes), std::end(bytes), merge.bytes);
                const uint8_t* tests = testBytes_.data();
                merge.testA = tests + (pattern.test == kGroundTest ? 0 : length) + index;
                merge.testB = pattern.test == kGroundTest ? nullptr : tests + 2 * length + index;
                for (int k = 0; k < 3; ++k) merge.phase[k] = tests + size_t(3 + k) * length;
                merge.specials = specials + done;
                merge.failKeeps = pattern.failKeeps;
                merge.pixelFails = lineFails_.data() + done;
                MergeChecked(p + done, colour + done, merge, scratch_.data(), n);
            }
            done += n;
        }
    }
    // The special tiles; without the Scales1 condition no stamp has a test and no symbol is left
    // to an overlay.
    if (!symbolsOn_) {
        DrawSpecials<false>(y, pattern.test, imageRow, p);
        return true;
    }
    if (testBytes_.empty()) {
        DrawSpecials<true>(y, pattern.test, imageRow, p);
        return true;
    }
    const size_t stampRow = size_t(y) * 2 + (lineFresh_ ? 1 : 0);
    const Stamp* stamp = nullptr;
    size_t stamps = SIZE_MAX;
    for (Special& special : specialList_) {
        uint8_t* q = p + size_t(special.column) * 3;
        if (special.stamped) {
            if (special.stamps != stamps) {
                stamps = special.stamps;
                Stamp& built = stamps_[stamps + stampRow];
                if (!built.built) BuildStamp(stamps / (2 * size_t(s_)), y, lineFresh_, built);
                stamp = &built;
            }
            // A checked stamp whose failing pixels draw leaves its symbols to the span.
            const bool symbolsFollow = stamp->test == kNoTest || stamp->failKeeps;
            if (stamp->usable && symbolsFollow) {
                if (stamp->test == kNoTest) {
                    DrawSpecialStamp(*stamp, special, imageRow, q);
                    continue;
                }
                // The row's merge marked the failing pixels of the row's own test, which the
                // symbols drawn over the stamp read too.
                uint8_t* fails = lineFails_.data() + size_t(special.column) * 3;
                if (stamp->test == pattern.test)
                    ApplyCheckedStamp(*stamp, special.words, fails, q);
                else
                    DrawCheckedStamp(*stamp, special.words, q, checkedSymbols ? fails : nullptr);
                continue;
            }
        }
        // Spans keep what is there where their template says so: on a fresh row the pre-fill.
        if (lineFresh_ && lazyPrefill_) FillRgbRun(q, PrefillColourAt(0), special.n);
        DrawSpan(SpanTileOf(special), special.x, y, special.n, q);
    }
    if (imageRow >= overlayFirstRow_ && imageRow <= overlayLastRow_)
        DrawSymbols(y, p, checkedSymbols);
    return true;
}

// The stamp (without a test) of a special tile at q on image row imageRow: its pieces' bytes
// from their symbol rows where its symbols have ink on the row, else its colour words.
[[gnu::always_inline]] inline void RenderWalk::DrawSpecialStamp(const Stamp& stamp,
                                                                const Special& special,
                                                                int imageRow, uint8_t* q) {
    if (imageRow >= special.symbolFirst && imageRow <= special.symbolLast &&
        DrawSymbolStamp(stamp, special, imageRow, q))
        return;
    StampWordsFor(stampWords_.data() + stamp.first, stamp.count, stamp.pieces, stamp.keeps,
                  ColourWordSource{special.words}, q);
}

// The special tiles of the prepared row on the output row at p, tile row y (image row
// imageRow), where no symbol is left to an overlay: each by its stamp where that is usable, else
// as a span. A checked stamp whose test is the row's (test) takes the failing pixels the row's
// merge marked.
template <bool kSymbols>
void RenderWalk::DrawSpecials(int y, uint8_t test, int imageRow, uint8_t* p) {
    const size_t stampRow = size_t(y) * 2 + (lineFresh_ ? 1 : 0);
    for (Special& special : specialList_) {
        uint8_t* q = p + size_t(special.column) * 3;
        if (special.stamped) {
            Stamp& stamp = stamps_[special.stamps + stampRow];
            if (!stamp.built) BuildStamp(special.number, y, lineFresh_, stamp);
            if (stamp.usable) {
                if (stamp.test == kNoTest) {
                    if constexpr (kSymbols)
                        DrawSpecialStamp(stamp, special, imageRow, q);
                    else
                        StampWordsFor(stampWords_.data() + stamp.first, stamp.count, stamp.pieces,
                                      stamp.keeps, ColourWordSource{special.words}, q);
                } else if (stamp.test == test) {
                    ApplyCheckedStamp(stamp, special.words,
                                      lineFails_.data() + size_t(special.column) * 3, q);
                } else {
                    DrawCheckedStamp(stamp, special.words, q, nullptr);
                }
                continue;
            }
        }
        if (lineFresh_ && lazyPrefill_) FillRgbRun(q, PrefillColourAt(0), special.n);
        DrawSpan(SpanTileOf(special), special.x, y, special.n, q);
    }
}

// n pixels of tile j of the prepared row from x on, at tile row y: by the tile's stamp where it
// has a usable one.
inline void RenderWalk::DrawTileLine(int j, int x, int y, int n, uint8_t* p) {
    const SpanTile& tile = rowTiles_[size_t(j)];
    if (tile.stamped && n == s_) {
        const Stamp& stamp = StampOf(tile.templateNumber, y);
        if (stamp.usable) {
            const uint64_t* const words[4] = {tile.words[0], tile.words[1], tile.words[2],
                                              tile.words[3]};
            DrawStamp(stamp, words, p);
            return;
        }
    }
    if (symbolStamps_ && !tile.runs && tile.inside && n == s_) {
        const Stamp& stamp = StampOf(tile.templateNumber, y);
        if (stamp.usable && stamp.test == kNoTest) {
            const uint64_t* const words[4] = {tile.words[0], tile.words[1], tile.words[2],
                                              tile.words[3]};
            DrawStamp(stamp, words, p);
            DrawSymbolInk(tile, y, p);
            return;
        }
    }
    if (tile.textureStamped && n == s_) {
        const Stamp& stamp = StampOf(tile.templateNumber, y);
        if (stamp.usable && stamp.test == kNoTest) {
            DrawTextureStamps(stamp, &textureSpans_[size_t(j)], 1, y, p);
            return;
        }
    }
    DrawSpan(tile, x, y, n, p);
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
    if (s_ <= kStraightLimit && row.straight && !tile.textured) {
        const uint8_t* cells = tile.cells + size_t(y) * s_ + x;
        if (row.keeps && !UnchangedWritten())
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

// The stamp of row y of a template for the output row being drawn.
inline const Stamp& RenderWalk::StampOf(size_t number, int y) {
    Stamp& stamp = stamps_[(number * size_t(s_) + size_t(y)) * 2 + (lineFresh_ ? 1 : 0)];
    if (!stamp.built) BuildStamp(number, y, lineFresh_, stamp);
    return stamp;
}

// A stamp at p, the first byte of a tile, in the pieces' colour words.
// failsOut, where given, takes the failing bytes of a checked stamp.
inline void RenderWalk::DrawStamp(const Stamp& stamp, const uint64_t* const words[4],
                                  uint8_t* __restrict p, uint8_t* failsOut) const {
    if (stamp.test != kNoTest) {
        DrawCheckedStamp(stamp, words, p, failsOut);
        return;
    }
    StampWordsFor(stampWords_.data() + stamp.first, stamp.count, stamp.pieces, stamp.keeps,
                  ColourWordSource{words}, p);
}

// A stamp of a Scales1 row over the row above: each pixel takes the words where the condition
// holds or those where it fails, as the pixel drawn so far passes the test.
void RenderWalk::DrawCheckedStamp(const Stamp& stamp, const uint64_t* const words[4],
                                  uint8_t* __restrict p, uint8_t* failsOut) const {
    const size_t s = size_t(s_);
    uint8_t fails[3 * kStampLimit + 8];
    // Bytes equal to a colour's are zero in their exclusive or; the fourth byte is set so that
    // only the pixel's three count.
    auto hasZeroByte = [](uint32_t x) {
        x |= 0xFF000000u;
        return ((x - 0x01010101u) & ~x & 0x80808080u) != 0;
    };
    const uint32_t ground = PackedRgb(colours_.scaleGround);
    const uint32_t dark = PackedRgb(colours_.darkInk);
    const uint32_t light = PackedRgb(colours_.lightInk);
    const bool groundTest = stamp.test == kGroundTest;
    for (size_t i = 0; i < s; ++i) {
        const uint8_t* px = p + 3 * i;
        const uint32_t v = uint32_t(px[0]) | uint32_t(px[1]) << 8 | uint32_t(px[2]) << 16;
        const bool failed =
            groundTest ? v != ground : hasZeroByte(v ^ dark) || hasZeroByte(v ^ light);
        const uint32_t mask = failed ? 0xFFFFFFFFu : 0;
        std::memcpy(fails + 3 * i, &mask, 4);
    }
    if (failsOut) std::memcpy(failsOut, fails, 3 * s);
    ApplyCheckedStamp(stamp, words, fails, p);
}

[[gnu::always_inline]] inline void RenderWalk::ApplyCheckedStamp(const Stamp& stamp,
                                                                 const uint64_t* const words[4],
                                                                 const uint8_t* fails,
                                                                 uint8_t* __restrict p) const {
    const StampWord* holding = stampWords_.data() + stamp.first;
    const StampWord* failing = holding + stamp.count;
    if (stamp.failKeeps) {
        switch (stamp.pieces) {
            case 0:
            case 1:
                return CheckedStampWordsOf<1>(holding, failing, stamp.count, words, fails, p);
            case 2:
                return CheckedStampWordsOf<2>(holding, failing, stamp.count, words, fails, p);
            default:
                return CheckedStampWordsOf<4>(holding, failing, stamp.count, words, fails, p);
        }
    }
    auto value = [&](const StampWord& w, uint64_t old) {
        const uint32_t phase = w.phase;
        return (old & w.keep) | w.fixed | (words[0][phase] & w.piece[0]) |
               (words[1][phase] & w.piece[1]) | (words[2][phase] & w.piece[2]) |
               (words[3][phase] & w.piece[3]);
    };
    uint64_t old[kMaxStampWords];
    for (uint32_t i = 0; i < stamp.count; ++i) std::memcpy(&old[i], p + holding[i].offset, 8);
    for (uint32_t i = 0; i < stamp.count; ++i) {
        uint64_t failed;
        std::memcpy(&failed, fails + holding[i].offset, 8);
        const uint64_t v =
            (value(holding[i], old[i]) & ~failed) | (value(failing[i], old[i]) & failed);
        std::memcpy(p + holding[i].offset, &v, 8);
    }
}

// n pixels of one run of slots from x on, at tile row y.
void RenderWalk::DrawRun(const SpanTile& tile, uint8_t slot, int x, int y, int n,
                         uint8_t* p) const {
    if (slot == kCheckedRun)
        DrawDetailedSpan(tile, x, y, n, p);
    else if (tile.textured && slot < kBackgroundSlot && tile.tile.textures[slot])
        DrawTextureRun(tile.tile, slot, x, y, n, p);
    else if (slot != kUnchangedSlot || UnchangedWritten())
        FillRgbRun(p, tile.colour[slot], n);
}

// n pixels of a piece from x on, at tile row y, from its texture: one copy of the texture row
// where the texture holds them all, else pixel by pixel (the pixels it lacks take the colour).
void RenderWalk::DrawTextureRun(const Tile& tile, int piece, int x, int y, int n,
                                uint8_t* p) const {
    const CTileRaster* texture = tile.textures[piece];
    const int row = s_ - 1 - y;
    if (HoldsCell(texture, 1, x + n - 1, row)) {
        std::memcpy(p, texture->data + (size_t(row) * texture->width + x) * 3, size_t(n) * 3);
        return;
    }
    for (int i = x; i < x + n; ++i, p += 3) PutRgb(p, PieceRgb(tile, piece, i, y));
}

// What DrawDetailedSpan draws over the stamp's colours: ink where a piece's symbol image holds
// a cell.
void RenderWalk::DrawSymbolInk(const SpanTile& tile, int y, uint8_t* p) const {
    const uint8_t* cells = tile.cells + size_t(y) * s_;
    const int row = s_ - 1 - y;
    for (int k = 0; k < kBackgroundSlot; ++k) {
        const CTileRaster* image = tile.symbol[k];
        if (!image || !HoldsCell(image, 0, 0, row)) continue;
        const int64_t start = int64_t(row) * image->width;
        const int held = int(std::clamp<int64_t>(image->count - start, 0,
                                                 std::min(int64_t(s_), int64_t(image->width))));
        const uint8_t* ink = image->data + start;
        // Most of an image is blank: eight cells at a time are passed over where none is inked.
        int i = 0;
        for (; i + 8 <= held; i += 8) {
            uint64_t word;
            std::memcpy(&word, ink + i, 8);
            if (!word) continue;
            for (int b = i; b < i + 8; ++b)
                if (ink[b] && cells[b] == k) PutRgb(p + size_t(b) * 3, tile.ink[k]);
        }
        for (; i < held; ++i)
            if (ink[i] && cells[i] == k) PutRgb(p + size_t(i) * 3, tile.ink[k]);
    }
}

// A span that reads back the pixels (Scales1), a texture or a symbol image.
void RenderWalk::DrawDetailedSpan(const SpanTile& tile, int x, int y, int n, uint8_t* p) const {
    const size_t area = size_t(s_) * s_;
    const uint8_t* cells = tile.cells + size_t(y) * s_;
    const uint8_t* failingCells = pattern_ == PavingPattern::Scales1 ? cells + area : cells;
    const bool unchangedWritten = UnchangedWritten();
    const bool symbolsOnly = symbols_ == SymbolDisplay::Symbols;
    const int row = s_ - 1 - y;
    if (tile.plain && !unchangedWritten) {
        // Colours only: each pixel takes its slot's colour or keeps what is there.
        for (int i = x; i < x + n; ++i, p += 3) {
            uint8_t k = cells[i];
            if (failingCells[i] != k && !ScalesConditionHolds(pattern_, p, colours_, y, h_))
                k = failingCells[i];
            if (k != kUnchangedSlot) PutRgb(p, tile.colour[k]);
        }
        return;
    }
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
            PutRgb(p, symbolsOnly || !tile.tile.textures[k] ? tile.colour[k]
                                                            : PieceRgb(tile.tile, k, i, y));
    }
}

}  // namespace RenderDetail
