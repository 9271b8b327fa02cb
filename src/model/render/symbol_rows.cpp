// The symbols of the prepared tile row. A symbol image of a colour is turned, once, into rows
// of that colour with the symbol's ink over its cells (symbol rows), which the thread keeps
// for its next drawings while the image, the colour and the ink stay the same; so a tile
// with a symbol is written like a plain one: a common tile's symbol row stands in the row's
// colour line while the output rows of its ink are drawn, a stamped special tile takes each
// piece's bytes from its piece's symbol row. Only the special tiles of a row that turns on the
// row above (Scales1) draw their symbols afterwards, over what their stamps drew.
#include "model/render/walk.h"

#include <algorithm>
#include <cstring>

namespace RenderDetail {

namespace {

// The cells of image row `row` that the symbol rows read.
int HeldCells(const CTileRaster& image, int s, int row) {
    if (row >= image.height) return 0;
    const int64_t start = int64_t(row) * image.width;
    return int(
        std::clamp<int64_t>(image.count - start, 0, std::min(int64_t(s), int64_t(image.width))));
}

// Calls read(cells, n) for the cells read of each image row, in order. An image no wider than
// the tile is read in one piece from its first cell.
template <class Read>
void ForReadCells(const CTileRaster& image, int s, Read read) {
    if (image.width <= s) {
        const int64_t rows = std::min(image.height, s);
        read(image.data, size_t(std::clamp<int64_t>(image.count, 0, rows * image.width)));
        return;
    }
    for (int row = 0; row < s; ++row)
        if (const int held = HeldCells(image, s, row); held > 0)
            read(image.data + int64_t(row) * image.width, size_t(held));
}

size_t ReadCellCount(const CTileRaster& image, int s) {
    size_t n = 0;
    ForReadCells(image, s, [&](const uint8_t*, size_t held) { n += held; });
    return n;
}

// The image (null: none) holds the cells that `kept` was copied to `copies`.
bool SameCells(const SymbolCells& kept, const uint8_t* copies, const CTileRaster* image, int s) {
    if (!image || !kept.present) return !image && !kept.present;
    if (kept.width != image->width || kept.height != image->height || kept.count != image->count)
        return false;
    const uint8_t* copy = copies + kept.copy;
    bool same = true;
    ForReadCells(*image, s, [&](const uint8_t* cells, size_t held) {
        same = same && std::memcmp(copy, cells, held) == 0;
        copy += held;
    });
    return same;
}

}  // namespace

// A kept symbol is used again where its colour, its ink and its image's cells are those it was
// made from; otherwise it is made again (the space of the old one is left to the next clearing
// of the blocks).
void RenderWalk::RefreshSymbolInfo(int division, int k, SymbolInfo& info) {
    const CTileRaster* image = SymbolOf(rowImages_, division, k);
    symbolSources_.resize(symbolInfo_.size());
    SymbolSource& source = symbolSources_[size_t(&info - symbolInfo_.data())];
    const bool same = info.state != SymbolInfo::kUnknown && source.colour == PieceColourOf(k) &&
                      source.ink == inkColour_[k] &&
                      SameCells(source.cells, symbolCellBytes_.data(), image, s_);
    if (!same) {
        if (info.state != SymbolInfo::kUnknown) symbolSpace_.replaced += source.bytes;
        BuildSymbolInfo(image, k, info, source);
    }
    info.walk = walk_;
}

// `bytes` bytes of symbol rows, which stay put while the blocks are kept.
uint8_t* RenderWalk::SymbolRowSpace(size_t bytes) {
    constexpr size_t kBlock = size_t(64) << 10;
    KeptSymbolSpace& space = symbolSpace_;
    if (symbolBlocks_.empty() || space.blockUsed + bytes > space.blockSize) {
        space.blockSize = std::max(bytes, kBlock);
        symbolBlocks_.emplace_back(new uint8_t[space.blockSize]);  // written before read
        space.blockUsed = 0;
    }
    uint8_t* at = symbolBlocks_.back().get() + space.blockUsed;
    space.blockUsed += bytes;
    space.total += bytes;
    return at;
}

// The colour's row; the image rows with ink of the symbol image (null: none) of colour k,
// their symbol rows (the colour, the ink over the image's cells), the rows that differ from
// the one above and, for the checked rows, their ink bytes as the words of a tile row; and the
// copy of the cells they are made from.
void RenderWalk::BuildSymbolInfo(const CTileRaster* image, int k, SymbolInfo& info,
                                 SymbolSource& source) {
    const size_t tileBytes = size_t(s_) * 3;
    const size_t rowBytes = symbolRowBytes_;
    info = SymbolInfo{};
    info.state = SymbolInfo::kNone;
    source = SymbolSource{};
    source.colour = PieceColourOf(k);
    source.ink = inkColour_[k];
    auto inked = [&](int row) {
        const int held = HeldCells(*image, s_, row);
        if (held == 0) return false;
        const uint8_t* cells = image->data + int64_t(row) * image->width;
        uint64_t any = 0;
        int i = 0;
        for (; i + 8 <= held; i += 8) {
            uint64_t word;
            std::memcpy(&word, cells + i, 8);
            any |= word;
        }
        for (; i < held; ++i) any |= cells[i];
        return any != 0;
    };
    int first = 0;
    int last = -1;
    if (image) {
        while (first < s_ && !inked(first)) ++first;
        last = s_ - 1;
        while (last >= first && !inked(last)) --last;
    }
    const size_t inkedRows = last >= first ? size_t(last - first + 1) : 0;
    const size_t cellBytes = image ? ReadCellCount(*image, s_) : 0;
    const bool checked = !testBytes_.empty();
    const size_t words = wordOffsets_.size();
    const size_t maskWords = checked ? inkedRows * words : 0;
    const size_t rowSpace = (inkedRows + 1) * rowBytes;
    uint8_t* space = SymbolRowSpace(rowSpace);
    source.bytes = rowSpace + cellBytes + maskWords * sizeof(uint64_t);
    symbolSpace_.total += cellBytes + maskWords * sizeof(uint64_t);

    uint8_t* colour = space;
    std::memset(colour, 0, rowBytes);
    FillRgbRun(colour, source.colour, s_);
    info.colour = colour;
    if (image) {
        const size_t at = symbolCellBytes_.size();
        symbolCellBytes_.resize(at + cellBytes);
        source.cells = {at, image->count, image->width, image->height, true};
        uint8_t* copy = symbolCellBytes_.data() + at;
        ForReadCells(*image, s_, [&](const uint8_t* cells, size_t held) {
            std::memcpy(copy, cells, held);
            copy += held;
        });
    }
    if (inkedRows == 0) return;
    info.state = SymbolInfo::kInked;
    info.firstRow = int16_t(first);
    info.lastRow = int16_t(last);

    uint8_t* rows = space + rowBytes;
    source.masks = uint32_t(symbolMasks_.size());
    symbolMasks_.resize(symbolMasks_.size() + maskWords, 0);
    const RgbColour ink = source.ink;
    uint8_t tileRow[8 * kMaxStampWords + 8];  // a tile row of the line path
    for (int row = first; row <= last; ++row) {
        uint8_t* drawn = rows + size_t(row - first) * rowBytes;
        std::memcpy(drawn, colour, rowBytes);
        const uint8_t* cells = image->data + int64_t(row) * image->width;
        const int held = HeldCells(*image, s_, row);
        for (int i = 0; i < held; ++i)
            if (cells[i]) PutRgb(drawn + 3 * i, ink);
        if (!checked) continue;
        for (int i = 0; i < s_; ++i)
            std::fill_n(tileRow + 3 * i, 3, i < held && cells[i] ? 0xFF : 0);
        uint64_t* masks = symbolMasks_.data() + source.masks + size_t(row - first) * words;
        for (size_t w = 0; w < words; ++w) std::memcpy(&masks[w], tileRow + wordOffsets_[w], 8);
    }
    info.changes = 0;
    for (int row = first; row <= std::min(last + 1, 63); ++row)
        if (std::memcmp(info.Row(row - 1, rowBytes), info.Row(row, rowBytes), tileBytes) != 0)
            info.changes |= uint64_t(1) << row;
}

// The symbol image of colour k for the division in the prepared row's image set, checked
// against its image once per drawing.
inline const RenderWalk::SymbolInfo& RenderWalk::SymbolInfoOf(int division, int k) {
    SymbolInfo& info = symbolInfo_[rowImageSet_ + size_t(division) * 256 + size_t(k)];
    if (info.walk != walk_) RefreshSymbolInfo(division, k, info);
    return info;
}

// The symbols of the pieces of a stamped special tile (tile j of the prepared row), which its
// stamp takes from their symbol rows, and, where rows may turn on the row above, the overlays
// that draw them over a checked stamp.
void RenderWalk::AddSpecialSymbols(Special& special, int j) {
    const int32_t index = int32_t(specialList_.size() - 1);
    const int pieces = AbsentPieces::PieceCount(special.division);
    for (int p = 0; p < 4; ++p) {
        // A piece beyond the division's is in no stamp: any piece's rows serve.
        if (p >= pieces) {
            special.symbols[p] = special.symbols[0];
            continue;
        }
        const SymbolInfo& info = SymbolInfoOf(special.division, special.colours[p]);
        special.symbols[p] = info;
        if (info.state != SymbolInfo::kInked) continue;
        special.symbolFirst = std::min(special.symbolFirst, info.firstRow);
        special.symbolLast = std::max(special.symbolLast, info.lastRow);
        if (testBytes_.empty()) continue;
        Overlay o;
        o.special = index;
        SpanOf(j, o.column, o.x, o.n);
        o.masks = symbolSources_[size_t(&info - symbolInfo_.data())].masks;
        o.firstRow = info.firstRow;
        o.lastRow = info.lastRow;
        o.piece = uint8_t(p);
        o.colour = uint8_t(special.colours[p]);
        overlays_.push_back(o);
        overlayFirstRow_ = std::min(overlayFirstRow_, int(o.firstRow));
        overlayLastRow_ = std::max(overlayLastRow_, int(o.lastRow));
    }
}

// The 3s bytes of a tile row at from to to, in 16- or 8-byte copies (s of 3 or more).
inline void CopyTileRow(uint8_t* to, const uint8_t* from, size_t n) {
    if (n < 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
        return;
    }
    for (size_t i = 0; i + 16 < n; i += 16) std::memcpy(to + i, from + i, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
}

// Each change of the symbol line gives it a new version, under which the output rows drawn
// from it are cached (CachedLine); 0 stands for the colour line.
void RenderWalk::NextSymbolLineVersion() {
    if (++symbolLineVersion_ == 0) ++symbolLineVersion_;
}

// The colour line of the prepared row for image row `row`: over the image rows with ink of any
// common tile, the symbol line, a copy of the colour line with the common tiles' symbol rows in
// it; the colour line itself elsewhere. From the row above, only the tiles whose symbol row
// changes are written.
void RenderWalk::ColourLineForRow(int row) {
    // The rows of the common tiles' symbols, summed when the prepared row first needs them.
    if (commonSymbolLast_ < 0)
        for (const CommonSymbol& symbol : commonSymbols_) {
            commonSymbolFirst_ = std::min(commonSymbolFirst_, int(symbol.firstRow));
            commonSymbolLast_ = std::max(commonSymbolLast_, int(symbol.lastRow));
            commonSymbolChanges_ |= symbol.changes;
        }
    const int shown = row >= commonSymbolFirst_ && row <= commonSymbolLast_ ? row : -1;
    if (shown == colourLineRow_) return;
    const int before = colourLineRow_;
    colourLineRow_ = shown;
    if (shown < 0) return;
    const size_t tileBytes = size_t(s_) * 3;
    const size_t rowBytes = symbolRowBytes_;
    if (before >= 0 && row == before + 1 && row < 64) {
        if (!(commonSymbolChanges_ >> row & 1)) return;
        NextSymbolLineVersion();
        uint8_t* const line = symbolLine_.data();
        for (const CommonSymbol& symbol : commonSymbols_)
            if (symbol.changes >> row & 1)
                CopyTileRow(line + symbol.at, symbol.Row(row, rowBytes), tileBytes);
        return;
    }
    // A tile whose symbol has no ink on the row shows its colour, as the colour line does.
    NextSymbolLineVersion();
    symbolLine_.resize(colourLine_.size());
    std::memcpy(symbolLine_.data(), colourLine_.data(), colourLine_.size());
    uint8_t* const line = symbolLine_.data();
    for (const CommonSymbol& symbol : commonSymbols_)
        if (row >= symbol.firstRow && row <= symbol.lastRow)
            CopyTileRow(line + symbol.at, symbol.Row(row, rowBytes), tileBytes);
}

// A stamp of a special tile whose pieces show symbols on image row `row`, each piece's bytes
// from its symbol row (its colour's row where it has none). False, drawing nothing, where no
// symbol of the tile has ink on the row.
bool RenderWalk::DrawSymbolStamp(const Stamp& stamp, const Special& special, int row, uint8_t* q) {
    if (row < special.symbolFirst || row > special.symbolLast) return false;
    const size_t bytes = symbolRowBytes_;
    const uint8_t* const rows[4] = {
        special.symbols[0].Row(row, bytes), special.symbols[1].Row(row, bytes),
        special.symbols[2].Row(row, bytes), special.symbols[3].Row(row, bytes)};
    StampWordsFor(stampWords_.data() + stamp.first, stamp.count, stamp.pieces, stamp.keeps,
                  PixelRowSource{rows}, q);
    return true;
}

// The symbols of the special tiles with checked stamps over output row p (tile row y): ink
// where a symbol's byte and its piece's byte meet, but, on a row that turns on the row above
// (checked), over the failing pixels that keep. A piece's pixel is drawn where it held the
// condition or where the failing words draw it too. Tiles whose stamps took their symbols from
// the symbol rows, and those without a usable stamp, drew their symbols themselves.
void RenderWalk::DrawSymbols(int y, uint8_t* p, bool checked) {
    const int row = s_ - 1 - y;
    const size_t words = wordOffsets_.size();
    const size_t stampRow = size_t(y) * 2 + (lineFresh_ ? 1 : 0);
    for (const Overlay& o : overlays_) {
        if (row < o.firstRow || row > o.lastRow) continue;
        const Stamp& s = stamps_[specialList_[size_t(o.special)].stamps + stampRow];
        if (!s.usable || s.test == kNoTest || !s.failKeeps) continue;
        const uint64_t* ink = inkWords_[o.colour];
        uint8_t* q = p + size_t(o.column) * 3;
        const uint8_t* fails = checked ? lineFails_.data() + size_t(o.column) * 3 : nullptr;
        const uint64_t* symbol = symbolMasks_.data() + o.masks + size_t(row - o.firstRow) * words;
        const StampWord* stamp = stampWords_.data() + s.first;
        const StampWord* failing = stamp + s.count;
        for (size_t w = 0; w < words; ++w) {
            if (!symbol[w]) continue;
            const uint32_t offset = wordOffsets_[w];
            uint64_t pieceMask = stamp[w].piece[o.piece];
            if (const uint64_t keptWhereFailing = failing[w].keep; fails && keptWhereFailing) {
                uint64_t failed;
                std::memcpy(&failed, fails + offset, 8);
                pieceMask &= ~(failed & keptWhereFailing);
            }
            const uint64_t m = symbol[w] & pieceMask;
            if (!m) continue;
            uint64_t v;
            std::memcpy(&v, q + offset, 8);
            v = (v & ~m) | (ink[wordPhases_[w]] & m);
            std::memcpy(q + offset, &v, 8);
        }
    }
}

}  // namespace RenderDetail
