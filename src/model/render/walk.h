// The walk of one drawing over the output raster (see the glossary of model/render/render.h), and
// of one band of its rows when the drawing is spread over threads.
//
// The walk goes over the output rows from the top, keeping the tile column and row under each
// pixel and the pixel's place in its tile; tile rows of the overlapping patterns step back over
// the row above, shifted rows start half a tile in. The same walk serves the hit test (locate
// mode), which draws nothing and follows the probe pixel only. Each tile kind's decisions
// (templates.h) are made once; rows are then written by the painters: line patterns for the
// common tiles (line_patterns.h, checked_merge.h), stamps for the special ones (stamps.h), and
// runs and single pixels (paint.h) where neither applies or the shortcuts are off.
#pragma once

#include "model/patterns/pattern_geometry.h"
#include "model/render/render.h"
#include "model/render/paint.h"
#include "model/render/row_window.h"
#include "model/render/stamps.h"
#include "model/render/templates.h"
#include "model/render/texture_span.h"
#include "model/render/render_rules.h"
#include "model/palette/texture_values.h"
#include "model/raster/tile_raster.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace RenderDetail {

using RenderRules::kKeep;

// Texture variants of a palette kind; 0 for kinds that draw no texture.
inline int DrawnTextureVariants(PaletteKind kind) {
    const bool textured = kind == PaletteKind::Textured25 || kind == PaletteKind::Textured10 ||
                          kind == PaletteKind::Textured1;
    return textured ? TextureVariantCount(kind) : 0;
}

inline const PaletteTable& EmptyPalette() {
    static const PaletteTable empty{};
    return empty;
}

// A mode-0 or mode-1 raster whose buffer holds the cell (column, row).
inline bool HoldsCell(const CTileRaster* r, int mode, int column, int row) {
    return r && r->allocated == 1 && r->Holds(mode) && column >= 0 && row >= 0 &&
           column < r->width && row < r->height && int64_t(row) * r->width + column < r->count;
}

// The cells of a symbol image that its symbol rows are made from: the image's size and a copy
// of the cells read (the first s of each of its first s rows, fewer where it is narrower or its
// cells end). Not present: the colour has no image, or one that holds no cell.
struct SymbolCells {
    size_t copy = 0;  // in the walk's symbolCellBytes_
    int64_t count = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool present = false;
};

// The blocks of symbol rows of a thread: how far the last is used, and the bytes handed out,
// of which `replaced` belong to symbols made again since; the tile size and the checked rows'
// masks they are made for.
struct KeptSymbolSpace {
    size_t blockUsed = 0;
    size_t blockSize = 0;  // of the last block
    size_t total = 0;
    size_t replaced = 0;
    int tileSize = 0;
    bool checked = false;
};

class RenderWalk {
  public:
    // Draws output rows bandBegin to bandEnd - 1 as the whole walk draws them; the other rows
    // are neither read nor written.
    RenderWalk(CTileRaster& out, const RenderInputs& in, int bandBegin, int bandEnd);
    ~RenderWalk();
    RenderWalk(const RenderWalk&) = delete;
    RenderWalk& operator=(const RenderWalk&) = delete;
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
        bool stamped = false;  // drawn by its stamp where the stamp is usable
        // No symbol, and some piece takes its texture's pixels: drawn from the template's runs
        // too, a piece's run copied from its texture row; no row repeats the one above.
        bool textured = false;
        // Textured and drawn by its stamp, the pieces' bytes taken from the pixel rows of its
        // TextureSpan.
        bool textureStamped = false;
        Tile tile;
        // s x s slots, row y from y * s; for Scales1 a second s x s follows, the slots of
        // pixels where the Scales1 condition fails.
        size_t templateNumber = 0;
        const uint8_t* cells = nullptr;
        const TemplateRow* rows = nullptr;  // s rows, row y at rows[y]
        RgbColour colour[kSlotCount];
        uint64_t words[4][3];  // ColourWords of the pieces' colours, for the stamps
        const CTileRaster* symbol[4] = {nullptr, nullptr, nullptr, nullptr};
        RgbColour ink[4];
    };

    bool Inside(int c, int r, bool shifted) const {
        return r < rows_ && c < (!geometry_.offsetRows || shifted ? columns_ : columns_ - 1);
    }
    void Prefill(int first, int end);
    // The overlap of the pattern's tile rows at this tile size, the most of either kind.
    int MostRowOverlap() const;
    RgbColour PrefillColourAt(int outRow) const;
    const uint8_t* MaskRow(bool shifted, int y, int& maskWidth) const;
    void ReadTile(int c, int r, bool shifted, Tile& tile);
    const CTileRaster* TextureTile(int colour, int value) {
        const int32_t index = TextureSourceOf(colour, value).index;
        return index >= 0 ? &in_.textureTiles[index] : nullptr;
    }
    int PieceCode(int piece, uint8_t m, bool scalesHold, int& pieceStep) const;
    int Decide(const Tile& tile, int row, int x, int y, uint8_t m, bool scalesHold,
               int& pieceStep) const;
    RgbColour PieceRgb(const Tile& tile, int piece, int x, int y) const;
    size_t Template(const Tile& tile, int row);
    void DescribeTemplateRows(const uint8_t* cells, const uint8_t* failingCells);
    void PrepareRow(int r, bool shifted, int firstX);
    void PreparePlainRow(int r, bool shifted, int count);
    void ListSpansToDraw(int firstX, int count);
    void MaterialiseRow();
    RgbColour PieceColourOf(int k) const;
    RgbColour InkOf(int k) const;
    const CTileRaster* SymbolOf(const CTileRaster* images, int division, int k) const;
    void AssignSymbols(SpanTile& t, const CTileRaster* images) const;

    void DrawRow(int y, bool afterRowAbove, bool fresh, uint8_t* p);
    void DrawTileLine(int j, int x, int y, int n, uint8_t* p);
    void DrawSpan(const SpanTile& tile, int x, int y, int n, uint8_t* p) const;
    const Stamp& StampOf(size_t number, int y);
    bool ResolveRow(size_t number, int y, bool fresh, uint8_t* resolved) const;
    uint8_t ByteOf(uint8_t k, int channel, bool fresh, int& piece, bool& keep) const;
    void BuildStamp(size_t number, int y, bool fresh, Stamp& stamp);
    // A row of a whole tiles' template repeated over linePatternLength_ bytes (a whole number
    // of tiles): the fixed bytes, the mask of piece A's bytes and the mask of the kept bytes.
    // A Scales1 row that turns on the pixels drawn by the row above has a second set of the
    // three, for the pixels where the condition fails, and the test of the condition.
    struct LinePattern {
        uint32_t first = 0;  // in patternBytes_
        bool built = false;
        bool usable = false;
        bool keeps = false;      // reads what is there
        uint8_t test = 0;        // kNoTest, kGroundTest or kInkTest
        bool counted = false;    // shared is known
        bool shared = false;     // another row of the template draws the same
        bool failKeeps = false;  // where the test fails every pixel keeps what is there
    };
    const LinePattern& LinePatternOf(size_t number, int y, bool fresh);
    std::vector<uint8_t> PatternKey(size_t number, int y, bool fresh) const;
    const uint8_t* CachedLine(const LinePattern& pattern);
    bool DrawLineByPattern(int y, uint8_t* p);
    // The output columns of tile j of the prepared row: n pixels from column on, from x of the
    // tile (inline: the row's preparation takes it for every special tile).
    void SpanOf(int j, int& column, int& x, int& n) const {
        column = j == 0 ? 0 : j * s_ - rowFirstX_;
        x = j == 0 ? rowFirstX_ : 0;
        n = std::min(s_ - x, out_.width - column);
    }
    void DrawStamp(const Stamp& stamp, const uint64_t* const words[4], uint8_t* p,
                   uint8_t* failsOut = nullptr) const;
    void DrawCheckedStamp(const Stamp& stamp, const uint64_t* const words[4], uint8_t* p,
                          uint8_t* failsOut) const;
    // DrawCheckedStamp with the failing bytes known (0xFF over each byte of a failing pixel).
    void ApplyCheckedStamp(const Stamp& stamp, const uint64_t* const words[4], const uint8_t* fails,
                           uint8_t* p) const;
    template <bool kSymbols>
    void DrawSpecials(int y, uint8_t test, int imageRow, uint8_t* p);
    void DrawRun(const SpanTile& tile, uint8_t slot, int x, int y, int n, uint8_t* p) const;
    void PrepareTextureStamp(SpanTile& t, int j);
    const uint8_t* ColourRow(int k);
    void DrawTextureRun(const Tile& tile, int piece, int x, int y, int n, uint8_t* p) const;
    void DrawDetailedSpan(const SpanTile& tile, int x, int y, int n, uint8_t* p) const;
    // The ink of the tile's symbols over its whole tile row y at p, drawn by its stamp.
    void DrawSymbolInk(const SpanTile& tile, int y, uint8_t* p) const;
    // The symbols display writes the unchanged pixels of a row drawn for the first time in
    // light ink; every other row keeps them.
    bool UnchangedWritten() const { return symbols_ == SymbolDisplay::Symbols && lineFresh_; }
    void FollowProbe(int c, int r, bool shifted, int x, int y, const uint8_t* maskRow,
                     int maskWidth);
    void ReportProbe();

    CTileRaster& out_;
    const RenderInputs& in_;
    const int bandBegin_;
    const int bandEnd_;
    RowWindow* window_ = nullptr;  // where Run() draws the rows
    const CTileRaster* design_;
    PavingPattern pattern_;
    const PatternGeometry& geometry_;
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
    bool plainWalk_ = false;             // no texture and no symbol is drawn: every tile is plain
    bool symbolsOn_ = false;             // symbols are drawn
    bool linePath_ = false;              // rows are read for line patterns (textures are not drawn)
    // A tile drawn tile by tile whose symbols alone keep it from its stamp is drawn by the
    // stamp, its symbols' ink over it (not in Scales1, whose spans read the pixels back).
    bool symbolStamps_ = false;
    bool lazyPrefill_ = false;           // each fresh output row takes the pre-fill as it is drawn
    std::vector<uint32_t> wordOffsets_;  // the byte offsets of a tile row's words
    std::vector<uint8_t> wordPhases_;    // and their offsets % 3
    int textureLimit_ = 0;
    int textureVariants_ = 0;
    uint16_t textureSlot_[256] = {};  // by texture value: turns * variants + variant
    // Textured drawing (texture_rows.cpp). A tile image as the drawing reads it, looked up once
    // per drawing by colour, turns and variant (TextureSourceOf), so that a tile's preparation
    // reads no raster of the cache: colour k's from textureSources_[textureBlock_[k]] on (-1
    // until the colour is met), in the order of textureSlot_. The colour's first tile image
    // (turns and variant 0; -1 where no tile colour matches) is found when it is first met.
    struct TextureSource {
        const uint8_t* data = nullptr;
        uint32_t stride : 31 = 0;         // bytes from one of its rows to the next
        uint32_t wholeTile : 1 = 0;       // holds every pixel of an s x s tile
        int32_t index = kUnknownTexture;  // in in_.textureTiles, or kNoTexture
    };
    static constexpr int32_t kUnknownTexture = -2;
    static constexpr int32_t kNoTexture = -1;
    int32_t textureBlock_[256] = {};
    int32_t textureFirstTile_[256] = {};
    std::vector<TextureSource> textureSources_;
    TextureSource TextureSourceOf(int colour, int value) {
        const int32_t block = textureBlock_[colour & 255];
        if (block >= 0) {
            const TextureSource& source =
                textureSources_[size_t(block) + textureSlot_[value & 255]];
            if (source.index != kUnknownTexture) return source;
        }
        return LookUpTextureSource(colour, value);
    }
    TextureSource LookUpTextureSource(int colour, int value);
    // The textured stamped tiles of the prepared row by j. Whole tiles side by side that share
    // a template make a TextureRun, whose rows are drawn by one loop with one stamp.
    struct TextureRun {
        int32_t j = 0;  // the first tile
        int32_t count = 0;
        int32_t column = 0;  // the output column of its first pixel
        size_t templateNumber = 0;
    };
    std::vector<TextureSpan> textureSpans_;
    std::vector<TextureRun> textureRuns_;
    void ListTextureRuns(int count);
    // The common tiles of a textured row that take the short way: present whole tiles of
    // division 0 from j = first to end - 1, after the first column, before the last one and
    // whole within the output row. They share the row's template (number, -1 until the first is
    // met; its stamps must draw them all) and their one piece takes its texture, or its
    // colour's row where it has none, through its TextureSpan. They are drawn by their stamp
    // alone: their SpanTiles hold how, not their record or colours.
    struct TexturedCommons {
        const uint8_t* records = nullptr;  // the first cell row of the tile row
        int first = 0;
        int end = 0;
        int r = 0;
        bool shifted = false;
        int64_t number = -1;
    };
    TexturedCommons TexturedCommonsOf(int r, bool shifted, int count);
    int PrepareTexturedCommons(int j, TexturedCommons& commons);
    bool TextureStampsUsable(size_t number);
    void DrawTexturedRow(int y, uint8_t* p);
    void DrawTextureStamps(const Stamp& stamp, const TextureSpan* spans, int n, int y,
                           uint8_t* p) const;

    // Drawing: the colours of the slots that are no piece, the templates of the tile kinds met
    // so far and the tiles of the row being drawn. A template's number is found at
    // templateIndex_[kindBlocks_[division * 256 + absent] + TemplateKind(...)] (-1 until built);
    // the block of a division and absent code is added when first met.
    RgbColour fixedColours_[kSlotCount];
    std::vector<int32_t> kindBlocks_;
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
    // Stamps of template rows: stamps_[(number * s + y) * 2 + fresh], built when first drawn.
    // A fresh output row holds the pre-fill alone, so what it keeps is known.
    bool stampsOn_ = false;
    bool patternsOn_ = false;  // rows of whole tiles are drawn from line patterns
    bool lineFresh_ = false;   // the output row being drawn is fresh
    std::vector<Stamp> stamps_;
    std::vector<StampWord> stampWords_;
    // The prepared row's whole tiles of division 0 share a template (common_, -1 if none):
    // their rows are drawn along the whole output row at once from line patterns and the row's
    // colour line (piece A's colour of every tile, tile j from byte 3 * j * s on); the other
    // tiles (specials_) are drawn over it.
    int64_t common_ = -1;
    size_t linePatternLength_ = 0;
    std::vector<LinePattern> linePatterns_;
    std::vector<uint8_t> patternBytes_;
    // For the Scales1 tests, linePatternLength_ bytes each: the ground, the dark ink and the
    // light ink repeated, and the masks of the first, second and third byte of each pixel.
    std::vector<uint8_t> testBytes_;
    std::vector<uint8_t> scratch_;
    std::vector<uint8_t> lineFails_;  // the failing bytes of a checked output row
    std::vector<uint8_t> colourLine_;
    // Like the colour line: 0xFF over the special tiles, made when a row first needs it.
    std::vector<uint8_t> specialMask_;
    bool specialMaskReady_ = false;
    const uint8_t* SpecialMask();
    std::vector<int32_t> specials_;
    // A symbol image as drawn: the image rows with ink, firstRow to lastRow, and their symbol
    // rows (rows of the colour with the symbol's ink, `bytes` each, right after the colour's
    // row), the colour's row elsewhere (SymbolRows, as the drawing reads them); and the rows r
    // below 64 whose symbol row differs from the one above (changes bit r). Kept for the
    // thread's next drawings with what it was made from (its SymbolSource), and used again
    // while that is the same; `walk` is the walk that last found it so. 32 bytes, so that the
    // symbols a row meets take few cache lines.
    struct SymbolRows {
        const uint8_t* colour = nullptr;
        int16_t firstRow = 0;
        int16_t lastRow = -1;
        const uint8_t* Row(int row, size_t bytes) const {
            return row >= firstRow && row <= lastRow ? colour + size_t(row - firstRow + 1) * bytes
                                                     : colour;
        }
    };
    struct alignas(32) SymbolInfo : SymbolRows {
        enum : uint8_t { kUnknown, kNone, kInked };
        uint8_t state = kUnknown;
        uint32_t walk = 0;
        uint64_t changes = 0;
    };
    static_assert(sizeof(SymbolInfo) == 32);
    // The special tiles within the output row, as the drawing reads them.
    struct Special {
        int32_t column = 0;  // output column of the first pixel drawn
        int32_t x = 0;       // that pixel's column in the tile
        int32_t n = 0;       // pixels drawn
        int32_t j = 0;       // in rowTiles_
        // The image rows with ink of the symbols of its pieces (none: INT16_MAX, -1), read with
        // its stamp on every output row.
        int16_t symbolFirst = INT16_MAX;
        int16_t symbolLast = -1;
        size_t stamps = 0;   // the tile's template's stamps in stamps_
        bool stamped = false;
        bool inside = false;
        bool ready = false;  // its SpanTile is filled in
        size_t number = 0;   // its template
        uint8_t division = 0;
        uint8_t colours[4] = {0, 0, 0, 0};  // the pieces' colour indices
        const uint64_t* words[4] = {nullptr, nullptr, nullptr, nullptr};  // their ColourWords
        // Where some piece shows a symbol: each piece's symbol rows (a piece without one, its
        // colour's rows alone).
        SymbolRows symbols[4];
    };
    SpanTile& SpanTileOf(Special& special);
    // The templates met in the prepared row before its last column, by division and absent
    // code: valid where rowTemplateRow_ holds the row's generation.
    std::vector<size_t> rowTemplate_;
    std::vector<uint32_t> rowTemplateRow_;
    uint32_t rowGeneration_ = 0;
    // What a SymbolInfo (of the same index in symbolSources_) is made from: the colour, the
    // ink and the image's cells; the masks of ink bytes of its rows with ink in symbolMasks_
    // (words of a tile row, for the checked rows only); and the bytes it holds in the blocks,
    // the masks and the cells.
    struct SymbolSource {
        RgbColour colour;
        RgbColour ink;
        SymbolCells cells;
        uint32_t masks = 0;
        size_t bytes = 0;
    };
    void BuildSymbolInfo(const CTileRaster* image, int k, SymbolInfo& info, SymbolSource& source);
    void RefreshSymbolInfo(int division, int k, SymbolInfo& info);
    const SymbolInfo& SymbolInfoOf(int division, int k);
    // A symbol drawn over a piece of a special tile of the prepared row after its checked stamp.
    struct Overlay {
        int32_t special = -1;  // in specialList_
        int32_t column = 0;    // as in Special
        int32_t x = 0;
        int32_t n = 0;
        uint32_t masks = 0;
        int16_t firstRow = 0;
        int16_t lastRow = -1;
        uint8_t piece = 0;
        uint8_t colour = 0;
    };
    // Symbols drawn with their tiles (symbol_rows.cpp). The symbol rows, symbolRowBytes_ each,
    // in blocks that stay put while they are kept. The common tiles of the prepared row with a
    // symbol (their first byte in the colour line), and the image rows with ink of any; the
    // image row whose symbol rows stand in the symbol line for them (-1: the colour line is
    // drawn).
    struct CommonSymbol : SymbolRows {
        uint32_t at = 0;
        uint64_t changes = 0;  // its symbol's
    };
    std::vector<std::unique_ptr<uint8_t[]>> symbolBlocks_;
    KeptSymbolSpace symbolSpace_;
    uint32_t walk_ = 0;  // this walk's number on its thread
    uint8_t* SymbolRowSpace(size_t bytes);
    size_t symbolRowBytes_ = 0;
    std::vector<CommonSymbol> commonSymbols_;
    // Summed from commonSymbols_ when a row first needs them (INT32_MAX and -1 until then).
    int commonSymbolFirst_ = INT32_MAX;
    int commonSymbolLast_ = -1;
    uint64_t commonSymbolChanges_ = 0;  // the rows where any of them changes
    int colourLineRow_ = -1;
    std::vector<uint8_t> symbolLine_;
    uint32_t symbolLineVersion_ = 0;  // changed with the symbol line's bytes; 0: colour line
    // The colour line that the common tiles of the output row being drawn take their bytes from.
    const uint8_t* LineColours() const {
        return colourLineRow_ >= 0 ? symbolLine_.data() : colourLine_.data();
    }
    inline void AddCommonSymbol(int j, int k);  // symbol_rows.h
    void AddSpecialSymbols(Special& special, int j);
    void DrawSpecialStamp(const Stamp& stamp, const Special& special, int imageRow, uint8_t* q);
    void ColourLineForRow(int row);
    void NextSymbolLineVersion();
    bool DrawSymbolStamp(const Stamp& stamp, const Special& special, int row, uint8_t* q);
    void DrawSymbols(int y, uint8_t* p, bool checked);
    std::vector<Overlay> overlays_;
    int overlayFirstRow_ = 0;  // the image rows with ink of any of them
    int overlayLastRow_ = -1;
    const CTileRaster* rowImages_ = nullptr;
    size_t rowImageSet_ = 0;  // 0, or 7 * 256 for set 1: the row's images in symbolInfo_
    std::vector<SymbolInfo> symbolInfo_;
    std::vector<SymbolSource> symbolSources_;
    std::vector<uint8_t> symbolCellBytes_;
    std::vector<uint64_t> symbolMasks_;
    int rowR_ = 0;
    bool rowShifted_ = false;
    std::vector<Special> specialList_;
    std::vector<uint8_t> templateKeeps_;  // by template: some pixel keeps what is there
    // Some special tile of the prepared row keeps what is there: on any output row, and on a
    // fresh one, where stamps write the pre-fill.
    bool specialsKeep_ = false;
    bool specialsKeepOnFresh_ = false;
    // The prepared row's SpanTiles of common tiles are filled in (rowComplete_) only when a
    // row is drawn tile by tile.
    const uint8_t* rowRecords_ = nullptr;  // the first cell row of the prepared tile row
    bool rowComplete_ = true;
    int rowCount_ = 0;
    // By colour index: ColourWords of the colour a piece is drawn in (the palette's, or light
    // ink in the symbols display), and the ink of its symbol.
    uint64_t pieceWords_[256][3] = {};
    RgbColour inkColour_[256];
    uint64_t inkWords_[256][3] = {};
    // Output rows of line patterns drawn from the prepared row's colour line, to be copied
    // where the pattern comes again: slot i holds the pattern cachedPattern_[i] (0: none), with
    // the version of the symbol line it was drawn from above bit 32 (0: the colour line).
    static constexpr int kCachedLines = 4;
    std::vector<uint8_t> lineCache_;
    uint64_t cachedPattern_[kCachedLines] = {};
    int nextCachedLine_ = 0;
    // The bytes of the line patterns built so far, by fresh flag and resolved row.
    std::vector<std::vector<uint8_t>> patternKeys_;
    std::vector<LinePattern> builtPatterns_;
    // Rows of s pixels of a colour, for the pieces of textured stamps that take no texture:
    // colour k's from colourRows_[k * colourRowBytes_] on, made when first needed.
    std::vector<uint8_t> colourRows_;
    std::vector<uint8_t> colourRowMade_;
    size_t colourRowBytes_ = 0;

    // The working vectors, whose storage is kept for the thread's next drawing (a screen is
    // drawn again and again): taken at the start and handed back at the end. The templates and
    // what is built from them (stamps, line patterns) keep their contents too while the inputs
    // they are made from stay the same (TemplateInputsKey), so that a band, or a drawing like
    // the one before, builds none of them again; the other vectors start empty.
    auto TemplateVectors() {
        return std::tie(kindBlocks_, templateIndex_, templates_, templateRows_, runs_, drawnRows_,
                        drawnRowsOf_, templateKeeps_, stamps_, stampWords_, linePatterns_,
                        patternBytes_, patternKeys_, builtPatterns_);
    }
    // The symbol rows and what they were made from keep their contents too; each is checked
    // against its inputs when a walk first meets it (RefreshSymbolInfo).
    auto SymbolVectors() {
        return std::tie(symbolInfo_, symbolSources_, symbolCellBytes_, symbolMasks_, symbolBlocks_);
    }
    auto OtherVectors() {
        return std::tie(textureSources_, textureSpans_, textureRuns_, rowTiles_, spansToDraw_,
                        specialMask_, specialList_, rowTemplate_, rowTemplateRow_, overlays_,
                        wordOffsets_, wordPhases_, testBytes_, scratch_, lineFails_, colourLine_,
                        specials_, lineCache_, colourRows_, colourRowMade_, commonSymbols_,
                        symbolLine_);
    }
    auto WorkingVectors() {
        return std::tuple_cat(TemplateVectors(), SymbolVectors(), OtherVectors());
    }
    void TakeKeptSymbols();
    void KeepSymbols();
    // Everything the templates, stamps and line patterns are made from, as bytes; empty for
    // tiles too large to keep them.
    std::vector<uint8_t> TemplateInputsKey() const;
    std::vector<uint8_t> templateKey_;
    bool completed_ = false;  // Run() drew every row: the kept templates are whole
    void SwapWorkingVectors();

    // Hit test: the probe pixel as drawn so far and the tile last drawn there.
    uint8_t probeDrawn_[3] = {0, 0, 0};
    bool probeFound_ = false;
    LocateResult probeResult_;
};

}  // namespace RenderDetail
