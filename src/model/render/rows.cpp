// Preparing a tile row: its tiles read once, their templates found, the common tiles given to
// the colour line and the special ones listed, with their symbols (symbol_rows.cpp).
#include "model/render/walk.h"

#include "model/render/checked_merge.h"
#include "model/render/line_patterns.h"
#include "model/render/symbol_rows.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace RenderDetail {

using namespace RenderRules;

namespace {

// The colour line of the run of common tiles from tile j on (its records from record on, its
// bytes from to on), up to tile end: each tile's piece A colour. Returns the first tile after the
// run. kS is the tile size where it is known, so that the word stores unroll; 0 for any other.
template <int kS>
int ColourRunOf(int s, int j, int end, const uint8_t* record, uint8_t* to,
                const uint64_t (*words)[3]) {
    if constexpr (kS != 0) s = kS;
    const size_t tileBytes = size_t(s) * 3;
    // Two tiles at a time while both are common, then one.
    for (; j + 1 < end; j += 2, record += 8, to += 2 * tileBytes) {
        uint16_t first, second;
        std::memcpy(&first, record, 2);
        std::memcpy(&second, record + 4, 2);
        if ((first | second) != 0) break;
        FillRgbLoose(to, words[record[2]], s);
        FillRgbLoose(to + tileBytes, words[record[6]], s);
    }
    for (; j < end; ++j, record += 4, to += tileBytes) {
        uint16_t absentAndDivision;
        std::memcpy(&absentAndDivision, record, 2);
        if (absentAndDivision != 0) break;
        FillRgbLoose(to, words[record[2]], s);
    }
    return j;
}

// ColourRunOf for tile size s, its word stores unrolled for the small sizes.
[[gnu::always_inline]] inline int ColourCommonRun(int s, int j, int end, const uint8_t* record,
                                                  uint8_t* to, const uint64_t (*words)[3]) {
    switch (s) {
        case 3:
            return ColourRunOf<3>(s, j, end, record, to, words);
        case 4:
            return ColourRunOf<4>(s, j, end, record, to, words);
        case 5:
            return ColourRunOf<5>(s, j, end, record, to, words);
        case 6:
            return ColourRunOf<6>(s, j, end, record, to, words);
        case 8:
            return ColourRunOf<8>(s, j, end, record, to, words);
        case 10:
            return ColourRunOf<10>(s, j, end, record, to, words);
        default:
            return ColourRunOf<0>(s, j, end, record, to, words);
    }
}

// Sets the bytes of tiles j (tileBytes each) in mask to value: in 8-byte words, the last one of a
// tile overlapping the one before it.
void MarkTiles(uint8_t* mask, const std::vector<int32_t>& tiles, size_t tileBytes, uint8_t value) {
    if (tileBytes < 8) {
        for (const int32_t j : tiles) std::fill_n(mask + size_t(j) * tileBytes, tileBytes, value);
        return;
    }
    const uint64_t word = value * 0x0101010101010101ull;
    for (const int32_t j : tiles) {
        uint8_t* tile = mask + size_t(j) * tileBytes;
        for (size_t i = 0; i + 8 < tileBytes; i += 8) std::memcpy(tile + i, &word, 8);
        std::memcpy(tile + tileBytes - 8, &word, 8);
    }
}

}  // namespace

// Reads the tiles of tile row r that the output rows of this tile row cover.
void RenderWalk::PrepareRow(int r, bool shifted, int firstX) {
    const int count = (firstX + out_.width + s_ - 1) / s_;
    rowTiles_.resize(size_t(count));
    // Tiles that a shorter row dropped come back without the fixed slots' colours (a shifted
    // row holds one tile more than the others when the output is a whole number of tiles wide).
    colouredTiles_ = std::min(colouredTiles_, rowTiles_.size());
    const bool rowInside = Inside(firstColumn_, r, shifted);
    const bool symbolsDrawn = symbols_ != SymbolDisplay::Colours;
    const bool symbolsOnly = symbols_ == SymbolDisplay::Symbols;
    const CTileRaster* images = in_.symbolImages;
    if (pattern_ == PavingPattern::Triangles && !shifted && in_.symbolImagesSet1)
        images = in_.symbolImagesSet1;
    common_ = -1;
    rowFirstX_ = firstX;
    rowCount_ = count;
    rowComplete_ = true;
    std::fill(std::begin(cachedPattern_), std::end(cachedPattern_), 0);
    rowImages_ = images;
    rowImageSet_ =
        images && images == in_.symbolImagesSet1 && images != in_.symbolImages ? 7 * 256 : 0;
    if (symbolsOn_ && symbolInfo_.empty()) symbolInfo_.resize(2 * 7 * 256);
    textureRuns_.clear();
    if (linePath_ || plainWalk_) {
        PreparePlainRow(r, shifted, count);
        if (rowComplete_) ListSpansToDraw(firstX, count);
        return;
    }
    // The common tiles of a textured row take the short way (texture_rows.cpp).
    TexturedCommons commons = TexturedCommonsOf(r, shifted, count);
    for (int j = 0; j < count; ++j) {
        if (j >= commons.first && j < commons.end) {
            j = PrepareTexturedCommons(j, commons);
            if (j >= count) break;
        }
        SpanTile& t = rowTiles_[size_t(j)];
        const int c = firstColumn_ + j;
        t.inside = rowInside && Inside(c, r, shifted);
        t.stamped = false;
        t.textured = false;
        t.textureStamped = false;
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
        if (t.textureStamped) continue;  // a common tile, prepared
        t.textured = !t.plain && !symbolsOnly &&
                     std::none_of(std::begin(t.symbol), std::end(t.symbol),
                                  [](const CTileRaster* image) { return image != nullptr; });
        t.runs = (t.plain || t.textured) && in_.shortcuts;
        t.stamped = t.runs && !t.textured && stampsOn_;
        if (t.stamped)
            for (int p = 0; p < 4; ++p) ColourWords(t.colour[p], t.words[p]);
        if (t.textured && t.runs && stampsOn_) PrepareTextureStamp(t, int(&t - rowTiles_.data()));
    }
    ListTextureRuns(count);
    ListSpansToDraw(firstX, count);
}

// PrepareRow when no tile draws a texture or symbol: the whole present tiles of division 0
// (the common case) share one template in this row. With line patterns they only give their
// colour to the row's colour line; their SpanTiles are filled in when a row is drawn tile by tile.
void RenderWalk::PreparePlainRow(int r, bool shifted, int count) {
    for (; colouredTiles_ < rowTiles_.size(); ++colouredTiles_)
        std::copy(std::begin(fixedColours_), std::end(fixedColours_),
                  rowTiles_[colouredTiles_].colour);
    const int limit = !geometry_.offsetRows || shifted ? columns_ : columns_ - 1;
    const int end = Inside(firstColumn_, r, shifted) ? std::min(count, limit - firstColumn_) : 0;
    const uint8_t* records = end > 0 ? design_->data + size_t(4 * r) * design_->width : nullptr;
    int64_t wholeTemplate = -1;
    const bool compact = patternsOn_;
    // The mask is zero but over the special tiles of the row it was made for.
    if (specialMaskReady_) MarkTiles(specialMask_.data(), specials_, size_t(s_) * 3, 0);
    specialMaskReady_ = false;
    if (compact) colourLine_.resize((size_t(count) * s_ + 8) * 3 + 32);
    specials_.clear();
    specialList_.clear();
    overlays_.clear();
    commonSymbols_.clear();
    commonSymbolFirst_ = INT32_MAX;
    commonSymbolLast_ = -1;
    commonSymbolChanges_ = 0;
    colourLineRow_ = -1;
    if (rowTemplate_.empty()) {
        rowTemplate_.resize(7 * 256);
        rowTemplateRow_.assign(7 * 256, 0);
    }
    ++rowGeneration_;
    overlayFirstRow_ = INT32_MAX;
    overlayLastRow_ = -1;
    specialsKeep_ = false;
    specialsKeepOnFresh_ = false;
    rowRecords_ = records;
    rowR_ = r;
    rowShifted_ = shifted;
    // Whole tiles of division 0 share a template up to the last column, which has its own.
    const int wholeEnd = seamNeighbour_ ? 0 : std::min(end, columns_ - 1 - firstColumn_);
    uint8_t* const colourLine = colourLine_.data();
    const size_t tileBytes = size_t(s_) * 3;
    const bool stampable = in_.shortcuts && stampsOn_;
    for (int j = 0; j < end; ++j) {
        if (compact && wholeTemplate >= 0) {
            // The run of common tiles from j on, in a loop of their own.
            const uint8_t* record = records + size_t(4 * (firstColumn_ + j));
            uint8_t* to = colourLine + size_t(j) * tileBytes;
            const int s = s_;
            const int runEnd = ColourCommonRun(s, j, wholeEnd, record, to, pieceWords_);
            if (symbolsOn_)
                for (; j < runEnd; ++j, record += 4) AddCommonSymbol(j, record[2]);
            j = runEnd;
            if (j >= end) break;
        }
        const int c = firstColumn_ + j;
        const uint8_t* record = records + size_t(4 * c);
        uint16_t absentAndDivision;
        std::memcpy(&absentAndDivision, record, 2);
        if (j < wholeEnd && absentAndDivision == 0) {
            if (wholeTemplate < 0) {
                Tile tile;
                ReadTile(c, r, shifted, tile);
                wholeTemplate = int64_t(Template(tile, r));
            }
            if (compact)
                FillRgbLoose(colourLine + size_t(j) * tileBytes, pieceWords_[record[2]], s_);
            if (symbolsOn_ && compact) AddCommonSymbol(j, record[2]);
            continue;
        }
        specials_.push_back(j);
        // Copied from a blank one: value-initialised in place, it would be cleared by a string
        // instruction, slow to start for so few bytes.
        static constexpr Special kBlank{};
        Special& special = specialList_.emplace_back(kBlank);
        // Before the last column and without seam joints, a tile's template turns on its
        // division and absent code alone in this row.
        const uint8_t division = record[1] <= 6 ? record[1] : 0;
        const size_t key = size_t(division) * 256 + record[0];
        const bool shared = j < wholeEnd && c > 0;  // the first column has its own place
        size_t number = 0;
        if (shared && rowTemplateRow_[key] == rowGeneration_) {
            number = rowTemplate_[key];
            special.division = division;
            std::memcpy(special.colours, record + 2, 2);
            std::memcpy(special.colours + 2, record + design_->width, 2);
        } else {
            Tile tile;
            ReadTile(c, r, shifted, tile);
            number = Template(tile, r);
            special.division = uint8_t(tile.division);
            std::copy_n(tile.record.colour, 4, special.colours);
            if (shared) {
                rowTemplateRow_[key] = rowGeneration_;
                rowTemplate_[key] = number;
            }
        }
        SpanOf(j, special.column, special.x, special.n);
        special.j = j;
        special.inside = true;
        special.number = number;
        special.stamped = stampable && special.n == s_;
        special.stamps = number * size_t(s_) * 2;
        for (int p = 0; p < 4; ++p) special.words[p] = pieceWords_[special.colours[p]];
        if (templateKeeps_[number]) {
            specialsKeep_ = true;
            if (!special.stamped) specialsKeepOnFresh_ = true;
        }
        if (symbolsOn_ && special.stamped) AddSpecialSymbols(special, j);
    }
    for (int j = std::max(end, 0); j < count; ++j) {
        specials_.push_back(j);
        Special special;
        SpanOf(j, special.column, special.x, special.n);
        special.j = j;
        specialList_.push_back(special);
    }
    common_ = wholeTemplate;
    rowComplete_ = false;
    if (!compact) {
        MaterialiseRow();
        common_ = -1;
    }
}

const uint8_t* RenderWalk::SpecialMask() {
    if (!specialMaskReady_) {
        specialMaskReady_ = true;
        // Bytes added to it are zero; none is lost while the tiles are marked.
        specialMask_.resize(colourLine_.size());
        MarkTiles(specialMask_.data(), specials_, size_t(s_) * 3, 0xFF);
    }
    return specialMask_.data();
}

// The SpanTile of a special tile of the prepared row, filled in when first needed.
RenderWalk::SpanTile& RenderWalk::SpanTileOf(Special& special) {
    SpanTile& t = rowTiles_[size_t(special.j)];
    if (special.ready) return t;
    special.ready = true;
    t.inside = special.inside;
    t.stamped = false;
    t.textured = false;
    t.textureStamped = false;
    if (!t.inside) return t;
    t.plain = true;
    t.runs = in_.shortcuts;
    t.stamped = t.runs && stampsOn_;
    ReadTile(firstColumn_ + special.j, rowR_, rowShifted_, t.tile);
    t.templateNumber = special.number;
    const size_t cellsPerTemplate = size_t(s_) * s_ * (pattern_ == PavingPattern::Scales1 ? 2 : 1);
    t.cells = templates_.data() + t.templateNumber * cellsPerTemplate;
    t.rows = templateRows_.data() + t.templateNumber * size_t(s_);
    for (int p = 0; p < 4; ++p) {
        const int k = special.colours[p];
        t.colour[p] = PieceColourOf(k);
        std::copy_n(pieceWords_[k], 3, t.words[p]);
    }
    AssignSymbols(t, rowImages_);
    t.runs = t.plain && in_.shortcuts;
    t.stamped = t.runs && stampsOn_;
    return t;
}

// Fills in the SpanTiles of the prepared row's common tiles and lists its spans to draw.
void RenderWalk::MaterialiseRow() {
    if (rowComplete_) return;
    rowComplete_ = true;
    const size_t cellsPerTemplate = size_t(s_) * s_ * (pattern_ == PavingPattern::Scales1 ? 2 : 1);
    size_t next = 0;  // the next special tile
    for (int j = 0; j < rowCount_; ++j) {
        if (next < specialList_.size() && specialList_[next].j == j) {
            SpanTileOf(specialList_[next++]);
            continue;
        }
        SpanTile& t = rowTiles_[size_t(j)];
        const int k = rowRecords_[size_t(4 * (firstColumn_ + j)) + 2];
        t.inside = true;
        t.plain = true;
        t.textured = false;
        t.textureStamped = false;
        t.templateNumber = size_t(common_);
        t.colour[0] = PieceColourOf(k);
        std::copy(pieceWords_[k], pieceWords_[k] + 3, t.words[0]);
        std::fill(std::begin(t.tile.textures), std::end(t.tile.textures), nullptr);
        t.tile.record = TileRecord::WholeTile(uint8_t(k));
        t.tile.division = 0;
        AssignSymbols(t, rowImages_);
        t.runs = t.plain && in_.shortcuts;
        t.stamped = t.runs && stampsOn_;
        t.cells = templates_.data() + t.templateNumber * cellsPerTemplate;
        t.rows = templateRows_.data() + t.templateNumber * size_t(s_);
    }
    ListSpansToDraw(rowFirstX_, rowCount_);
}

// The lists of spansToDraw_ for the prepared row; with straight rows only drawing is as cheap
// as copying, and the lists stay empty.
void RenderWalk::ListSpansToDraw(int firstX, int count) {
    rowFirstX_ = firstX;
    spansToDraw_.resize(size_t(s_));
    for (std::vector<int32_t>& list : spansToDraw_) list.clear();
    // Copies need a tile with a repeating row; without one the lists stay empty.
    rowCopies_ = s_ > kStraightLimit && in_.shortcuts &&
                 std::any_of(rowTiles_.begin(), rowTiles_.end(), [&](auto& t) {
                     return t.inside && t.runs && !t.textured &&
                            drawnRowsOf_[t.templateNumber].second < uint32_t(s_);
                 });
    if (!rowCopies_) return;
    for (int j = 0; j < count; ++j) {
        const SpanTile& t = rowTiles_[size_t(j)];
        if (!t.inside) continue;  // the outside repeats
        if (!t.runs || t.textured) {
            for (std::vector<int32_t>& list : spansToDraw_) list.push_back(j);
            continue;
        }
        const auto [first, n] = drawnRowsOf_[t.templateNumber];
        for (uint32_t i = first; i < first + n; ++i)
            spansToDraw_[size_t(drawnRows_[i])].push_back(j);
    }
}

}  // namespace RenderDetail
