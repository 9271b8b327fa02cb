// The renderer: one walk over the output raster, row after row from the top, that keeps the
// tile column and row under each output pixel and the pixel's place inside its tile. Tile rows
// of the overlapping patterns step back over the row above; shifted rows start half a tile in.
// The walk decides a PixelCode per pixel (render_rules.h holds the joint and border rules) and
// writes its colour. In locate mode it draws nothing and follows only the probe pixel, keeping
// the tile that is drawn there.
//
// The decisions depend on a tile's kind (division, absent code, place), never on its colours, so
// each kind's are made once, into a template of slots. With the shortcuts on, a tile row is
// drawn from them: the whole tiles of one kind, most of a row, as line patterns over a colour
// line of the row (every output row written at once, in vectors), the other tiles as stamps of
// 8-byte words, symbols as word masks of their ink over both. An output row that no earlier
// tile row has drawn holds only the pre-fill, which is then written with it instead of first.
//
// A large output is drawn in bands of rows at once, one walk per band on the threads of the
// pool: each walk goes over every row as the single walk does, draws those of its band and
// skips the others. A pixel depends only on the tile rows drawn over it and on what it held
// before (the Scales1 condition reads the pixel itself), so the bands draw the same bytes.
#include "model/render.h"

#include "model/limits.h"
#include "model/parallel.h"
#include "model/pattern_edges.h"
#include "model/render_rules.h"
#include "model/texture_values.h"
#include "model/tile_raster.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <tuple>
#include <utility>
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
    return r && r->allocated == 1 && r->Holds(mode) && column >= 0 && row >= 0 &&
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

// A template row drawn as 8-byte words: eight output bytes from byte `offset` of the tile on,
// made of the bytes that keep what is there, the fixed slots' colours, and the bytes of each
// piece's colour. The last word of a row whose bytes are no multiple of 8 overlaps the word
// before it, so no word reaches into the next tile.
struct StampWord {
    uint64_t keep = 0;
    uint64_t fixed = 0;
    uint64_t piece[4] = {0, 0, 0, 0};
    uint32_t offset = 0;
    uint32_t phase = 0;  // offset % 3: the colour word of a piece that lines up with it
};
struct Stamp {
    uint32_t first = 0;  // in stampWords_
    uint32_t count = 0;
    bool built = false;
    bool usable = false;     // every pixel is decided without reading the output
    bool keeps = false;      // some bytes keep what is there
    uint8_t test = 0;        // a Scales1 test chooses between two sets of words (kNoTest: one)
    uint8_t pieces = 0;      // the pieces that appear are among the first `pieces`
    bool failKeeps = false;  // with a test: every pixel whose words differ keeps where it fails
};
// The tests of the Scales1 condition over a pixel drawn by the row above: in the upper half of a
// tile it holds where the pixel is the ground, in the lower half where it shares no channel with
// an ink.
constexpr uint8_t kNoTest = 0;
constexpr uint8_t kGroundTest = 1;
constexpr uint8_t kInkTest = 2;

// The words of a keeping stamp are read before any is written; longer rows take the runs.
constexpr uint32_t kMaxStampWords = 64;
// Larger tiles draw their rows by runs, which are as fast there.
constexpr int kStampLimit = 32;

// The words of a stamp at p in the colour words of its first kPieces pieces; with kKeeps the
// kept bytes are read before any word is written, since the last word overlaps the one before.
template <int kPieces, bool kKeeps, uint32_t kCount = 0>
inline void StampWords(const StampWord* word, uint32_t count, const uint64_t* const words[4],
                       uint8_t* __restrict p) {
    if constexpr (kCount != 0) count = kCount;  // known: the loops unroll
    uint64_t old[kMaxStampWords];
    if constexpr (kKeeps)
        for (uint32_t i = 0; i < count; ++i) std::memcpy(&old[i], p + word[i].offset, 8);
    for (uint32_t i = 0; i < count; ++i) {
        const StampWord& w = word[i];
        const uint32_t phase = w.phase;
        uint64_t v = w.fixed;
        for (int k = 0; k < kPieces; ++k) v |= words[k][phase] & w.piece[k];
        if constexpr (kKeeps) v |= old[i] & w.keep;
        std::memcpy(p + w.offset, &v, 8);
    }
}

// StampWords with the word count of the most common tile sizes known.
template <int kPieces, bool kKeeps>
inline void StampWordsOf(const StampWord* word, uint32_t count, const uint64_t* const words[4],
                         uint8_t* __restrict p) {
    switch (count) {
        case 2:
            return StampWords<kPieces, kKeeps, 2>(word, count, words, p);
        case 4:
            return StampWords<kPieces, kKeeps, 4>(word, count, words, p);
        default:
            return StampWords<kPieces, kKeeps>(word, count, words, p);
    }
}

// A checked stamp whose failing pixels all keep what is there: the bytes kept are those the
// holding words keep and, of the failing pixels (fails: 0xFF per byte), those the failing words
// keep.
template <int kPieces>
inline void CheckedStampWords(const StampWord* holding, const StampWord* failing, uint32_t count,
                              const uint64_t* const words[4], const uint8_t* fails,
                              uint8_t* __restrict p) {
    uint64_t old[kMaxStampWords];
    for (uint32_t i = 0; i < count; ++i) std::memcpy(&old[i], p + holding[i].offset, 8);
    for (uint32_t i = 0; i < count; ++i) {
        const StampWord& w = holding[i];
        uint64_t failed;
        std::memcpy(&failed, fails + w.offset, 8);
        const uint64_t kept = w.keep | (failed & failing[i].keep);
        uint64_t v = w.fixed;
        for (int k = 0; k < kPieces; ++k) v |= words[k][w.phase] & w.piece[k];
        v = (old[i] & kept) | (v & ~kept);
        std::memcpy(p + w.offset, &v, 8);
    }
}

// The colour c as the three words of a run of it that starts at byte phase 0, 1 and 2 of a
// pixel (little-endian byte order).
inline void ColourWords(RgbColour c, uint64_t words[3]) {
    const uint64_t v = uint64_t(c.red) | uint64_t(c.green) << 8 | uint64_t(c.blue) << 16;
    words[0] = v | v << 24 | v << 48;
    words[1] = v >> 8 | v << 16 | v << 40;
    words[2] = v >> 16 | v << 8 | v << 32 | v << 56;
}

// n pixels of a colour at p in whole 8-byte words of its ColourWords; up to 7 bytes after them
// are overwritten too.
inline void FillRgbLoose(uint8_t* p, const uint64_t words[3], int n) {
    const size_t bytes = size_t(n) * 3;
    size_t offset = 0;
    for (; offset + 16 < bytes; offset += 24) {
        std::memcpy(p + offset, &words[0], 8);
        std::memcpy(p + offset + 8, &words[2], 8);
        std::memcpy(p + offset + 16, &words[1], 8);
    }
    if (offset < bytes) std::memcpy(p + offset, &words[0], 8);
    if (offset + 8 < bytes) std::memcpy(p + offset + 8, &words[2], 8);
}

// The byte loops below take the widest vectors of the processor they run on.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PAVELOR_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PAVELOR_VECTOR_CLONES
#endif

// n bytes of a line pattern at out: the fixed bytes, the colour line's where the mask is set.
PAVELOR_VECTOR_CLONES void MergePattern(uint8_t* __restrict out, const uint8_t* __restrict colour,
                                        const uint8_t* __restrict fixed,
                                        const uint8_t* __restrict mask, size_t n) {
    for (size_t i = 0; i < n; ++i) out[i] = uint8_t(fixed[i] | (colour[i] & mask[i]));
}

// n bytes of a cached row at out, but for the bytes of special tiles, which keep what is there.
PAVELOR_VECTOR_CLONES void KeepSpecials(uint8_t* __restrict out, const uint8_t* __restrict line,
                                        const uint8_t* __restrict specials, size_t n) {
    for (size_t i = 0; i < n; ++i)
        out[i] = uint8_t((out[i] & specials[i]) | (line[i] & ~specials[i]));
}

// MergePattern that keeps the bytes of out where keep is set, and those of special tiles.
PAVELOR_VECTOR_CLONES void MergePatternKeeping(uint8_t* __restrict out,
                                               const uint8_t* __restrict colour,
                                               const uint8_t* __restrict fixed,
                                               const uint8_t* __restrict mask,
                                               const uint8_t* __restrict keep,
                                               const uint8_t* __restrict specials, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const uint8_t kept = uint8_t(keep[i] | specials[i]);
        const uint8_t drawn = uint8_t((fixed[i] | (colour[i] & mask[i])) & ~specials[i]);
        out[i] = uint8_t((out[i] & kept) | drawn);
    }
}

// The bytes of a Scales1 row that turns on the pixels drawn by the row above: the fixed, piece A
// and kept bytes where the condition holds, the same where it fails; the tested colour bytes
// (the ground alone, or the dark and the light ink); the masks of each pixel's bytes 0, 1, 2.
struct CheckedMerge {
    const uint8_t* bytes[6];
    const uint8_t* testA;
    const uint8_t* testB;  // null for the ground test
    const uint8_t* phase[3];
    const uint8_t* specials;        // the bytes of special tiles, which keep what is there
    bool failKeeps = false;         // the failing set keeps every byte
    uint8_t* pixelFails = nullptr;  // where given, takes 0xFF over the bytes of failing pixels
};

// n bytes (whole pixels) at out of such a row. A pixel fails where one of its bytes fails the
// test: it differs from the ground, or equals the ink's byte. scratch holds n + 4 bytes.
PAVELOR_VECTOR_CLONES void MergeChecked(uint8_t* __restrict out, const uint8_t* __restrict colour,
                                        const CheckedMerge& m, uint8_t* __restrict scratch,
                                        size_t n) {
    if (n < 3) return;
    // 0xFF at the first byte of each pixel that fails, 0 elsewhere, after two zero bytes.
    uint8_t* __restrict firstFails = scratch + 2;
    scratch[0] = scratch[1] = 0;
    firstFails[n - 2] = firstFails[n - 1] = 0;
    const uint8_t* __restrict p0 = m.phase[0];
    const uint8_t* __restrict a = m.testA;
    if (m.testB) {
        const uint8_t* __restrict b = m.testB;
        auto equal = [](uint8_t x, uint8_t y) { return uint8_t(x == y ? 0xFF : 0); };
        for (size_t i = 0; i + 2 < n; ++i) {
            const uint8_t fails =
                uint8_t(equal(out[i], a[i]) | equal(out[i], b[i]) | equal(out[i + 1], a[i + 1]) |
                        equal(out[i + 1], b[i + 1]) | equal(out[i + 2], a[i + 2]) |
                        equal(out[i + 2], b[i + 2]));
            firstFails[i] = uint8_t(p0[i] & fails);
        }
    } else {
        for (size_t i = 0; i + 2 < n; ++i) {
            const uint8_t differs =
                uint8_t((out[i] ^ a[i]) | (out[i + 1] ^ a[i + 1]) | (out[i + 2] ^ a[i + 2]));
            firstFails[i] = uint8_t(p0[i] & (differs != 0 ? 0xFF : 0));
        }
    }
    const uint8_t* __restrict f = scratch;  // f[i + 2] is byte i's
    const uint8_t* __restrict fh = m.bytes[0];
    const uint8_t* __restrict mh = m.bytes[1];
    const uint8_t* __restrict kh = m.bytes[2];
    const uint8_t* __restrict sp = m.specials;
    if (uint8_t* __restrict pixelFails = m.pixelFails)
        for (size_t i = 0; i < n; ++i) pixelFails[i] = uint8_t(f[i] | f[i + 1] | f[i + 2]);
    if (m.failKeeps) {
        // Where the condition fails, every pixel keeps what is there.
        for (size_t i = 0; i < n; ++i) {
            const uint8_t kept = uint8_t(f[i] | f[i + 1] | f[i + 2] | kh[i] | sp[i]);
            const uint8_t drawn = uint8_t(fh[i] | (colour[i] & mh[i]));
            out[i] = uint8_t((out[i] & kept) | (drawn & ~kept));
        }
        return;
    }
    const uint8_t* __restrict ff = m.bytes[3];
    const uint8_t* __restrict mf = m.bytes[4];
    const uint8_t* __restrict kf = m.bytes[5];
    for (size_t i = 0; i < n; ++i) {
        const uint8_t pixelFails = uint8_t(f[i] | f[i + 1] | f[i + 2]);
        const uint8_t old = out[i];
        const uint8_t holds = uint8_t((old & kh[i]) | fh[i] | (colour[i] & mh[i]));
        const uint8_t fail = uint8_t((old & kf[i]) | ff[i] | (colour[i] & mf[i]));
        const uint8_t drawn = uint8_t((fail & pixelFails) | (holds & ~pixelFails));
        out[i] = uint8_t((old & sp[i]) | (drawn & ~sp[i]));
    }
}

inline uint8_t Channel(RgbColour c, int channel) {
    return channel == 0 ? c.red : channel == 1 ? c.green : c.blue;
}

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
    void MaterialiseRow();
    void AddOverlay(int32_t special, int j, int division, int piece, int colour);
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
    void DrawSymbols(const LinePattern& pattern, int y, uint8_t* p, bool checked);
    bool DrawLineByPattern(int y, uint8_t* p);
    void SpanOf(int j, int& column, int& x, int& n) const;
    void DrawStamp(const Stamp& stamp, const uint64_t* const words[4], uint8_t* p,
                   uint8_t* failsOut = nullptr) const;
    void DrawCheckedStamp(const Stamp& stamp, const uint64_t* const words[4], uint8_t* p,
                          uint8_t* failsOut) const;
    void DrawRun(const SpanTile& tile, uint8_t slot, int x, int y, int n, uint8_t* p) const;
    void DrawDetailedSpan(const SpanTile& tile, int x, int y, int n, uint8_t* p) const;
    void FollowProbe(int c, int r, bool shifted, int x, int y, const uint8_t* maskRow,
                     int maskWidth);
    void ReportProbe();

    CTileRaster& out_;
    const RenderInputs& in_;
    const int bandBegin_;
    const int bandEnd_;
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
    bool plainWalk_ = false;             // no texture and no symbol is drawn: every tile is plain
    bool symbolsOn_ = false;             // symbols are drawn
    bool linePath_ = false;              // rows are read for line patterns (textures are not drawn)
    bool lazyPrefill_ = false;           // each fresh output row takes the pre-fill as it is drawn
    std::vector<uint32_t> wordOffsets_;  // the byte offsets of a tile row's words
    std::vector<uint8_t> wordPhases_;    // and their offsets % 3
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
    // The special tiles within the output row, as the drawing reads them.
    struct Special {
        int32_t column = 0;  // output column of the first pixel drawn
        int32_t x = 0;       // that pixel's column in the tile
        int32_t n = 0;       // pixels drawn
        int32_t j = 0;       // in rowTiles_
        size_t stamps = 0;   // the tile's template's stamps in stamps_
        bool stamped = false;
        bool inside = false;
        bool ready = false;  // its SpanTile is filled in
        size_t number = 0;   // its template
        uint8_t division = 0;
        uint8_t colours[4] = {0, 0, 0, 0};  // the pieces' colour indices
        const uint64_t* words[4] = {nullptr, nullptr, nullptr, nullptr};  // their ColourWords
    };
    SpanTile& SpanTileOf(Special& special);
    // The templates met in the prepared row before its last column, by division and absent
    // code: valid where rowTemplateRow_ holds the row's generation.
    std::vector<size_t> rowTemplate_;
    std::vector<uint32_t> rowTemplateRow_;
    uint32_t rowGeneration_ = 0;
    // A symbol image as drawn: its masks of ink bytes in symbolMasks_ (s rows of words from
    // the image's top row) and the image rows with ink.
    struct SymbolInfo {
        enum : uint8_t { kUnknown, kNone, kInked };
        uint32_t masks = 0;
        int16_t firstRow = 0;
        int16_t lastRow = -1;
        uint8_t state = kUnknown;
    };
    void BuildSymbolInfo(int division, int k, SymbolInfo& info);
    // A symbol drawn over a piece of a tile of the prepared row.
    struct Overlay {
        int32_t special = -1;  // in specialList_, or -1 for a common tile
        int32_t column = 0;    // as in Special
        int32_t x = 0;
        int32_t n = 0;
        uint32_t u = 0;  // the tile's first byte in the colour line
        uint32_t masks = 0;
        int16_t firstRow = 0;
        int16_t lastRow = -1;
        uint8_t division = 0;
        uint8_t piece = 0;
        uint8_t colour = 0;
    };
    std::vector<Overlay> overlays_;
    int overlayFirstRow_ = 0;  // the image rows with ink of any of them
    int overlayLastRow_ = -1;
    const CTileRaster* rowImages_ = nullptr;
    size_t rowImageSet_ = 0;  // 0, or 7 * 256 for set 1: the row's images in symbolInfo_
    std::vector<SymbolInfo> symbolInfo_;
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
    // where the pattern comes again: slot i holds the pattern cachedPattern_[i] (0: none).
    static constexpr int kCachedLines = 4;
    std::vector<uint8_t> lineCache_;
    uint32_t cachedPattern_[kCachedLines] = {};
    int nextCachedLine_ = 0;
    // The bytes of the line patterns built so far, by fresh flag and resolved row.
    std::vector<std::vector<uint8_t>> patternKeys_;
    std::vector<LinePattern> builtPatterns_;

    // The working vectors, whose storage is kept for the thread's next drawing (a screen is
    // drawn again and again): taken at the start, empty, and handed back at the end.
    auto WorkingVectors() {
        return std::tie(textureIndex_, templateIndex_, templates_, templateRows_, runs_, drawnRows_,
                        drawnRowsOf_, rowTiles_, spansToDraw_, stamps_, stampWords_, linePatterns_,
                        patternBytes_, specialMask_, specialList_, rowTemplate_, rowTemplateRow_,
                        overlays_, symbolInfo_, symbolMasks_, wordOffsets_, wordPhases_,
                        templateKeeps_, testBytes_, scratch_, lineFails_, colourLine_, specials_,
                        lineCache_, patternKeys_, builtPatterns_);
    }
    void SwapWorkingVectors();

    // Hit test: the probe pixel as drawn so far and the tile last drawn there.
    uint8_t probeDrawn_[3] = {0, 0, 0};
    bool probeFound_ = false;
    LocateResult probeResult_;
};

// What a tile's template depends on beside its division and absent code.
int TemplateKind(const TilePlace& place, bool leftAbsent, bool row1) {
    const int placeBits = (place.firstRow ? 1 : 0) | (place.lastRow ? 2 : 0) |
                          (place.lastColumn ? 4 : 0) | (place.shifted ? 8 : 0) |
                          (place.firstColumn ? 16 : 0);
    return (placeBits * 2 + (leftAbsent ? 1 : 0)) * 2 + (row1 ? 1 : 0);
}
constexpr int kTemplateKinds = 32 * 2 * 2;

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

RenderWalk::~RenderWalk() {
    std::apply(
        [](auto&... vectors) {
            auto release = [](auto& v) {
                if (v.capacity() * sizeof(v[0]) <= kKeptBytes) return;
                v.clear();
                v.shrink_to_fit();
            };
            (release(vectors), ...);
        },
        WorkingVectors());
    SwapWorkingVectors();
}

RenderWalk::RenderWalk(CTileRaster& out, const RenderInputs& in, int bandBegin, int bandEnd)
    : out_(out),
      in_(in),
      bandBegin_(std::max(0, bandBegin)),
      bandEnd_(std::min(out.height, bandEnd)),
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
    SwapWorkingVectors();
    std::apply([](auto&... vectors) { (vectors.clear(), ...); }, WorkingVectors());
    // Never read beyond the design raster, whatever counts the caller passes.
    const int designColumns = design_ && design_->Holds(0) ? design_->TileColumns() : 0;
    const int designRows = design_ && design_->Holds(0) ? design_->TileRows() : 0;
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
    linePath_ = !texturesOn_ && patternsOn_ &&
                (symbols_ == SymbolDisplay::Colours ||
                 (s_ >= 3 && (size_t(s_) * 3 + 7) / 8 <= kMaxStampWords));
    lazyPrefill_ = linePath_;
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
    // Drawn by line patterns, every fresh row is written whole, its pre-fill with it.
    for (int row = bandBegin_; row < bandEnd_; ++row)
        if (!lazyPrefill_ || PrefillColourAt(row) != PrefillColourAt(0))
            FillRgbRun(out_.data + size_t(row) * out_.width * 3, PrefillColourAt(row), out_.width);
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
    return tile->allocated == 1 && tile->Holds(1) ? tile : nullptr;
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
    // An absent piece shows the background inside the tile's shape only, and, like a present
    // one, leaves the scale of the row above on top in Scales1.
    const int absentCode = scalesHold ? int(PixelCode::Background) : int(PixelCode::Unchanged);
    int code;
    if (record.absent == AbsentPieces::WholeTile) {
        code = m == 0 ? int(PixelCode::Unchanged) : absentCode;
    } else if (d == 0) {
        if (m == 0) {
            code = int(PixelCode::Unchanged);
        } else if (record.absent != 0) {
            code = absentCode;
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
                                           : absentCode;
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
        const size_t templates = drawnRowsOf_.size();
        stamps_.resize(templates * size_t(s_) * 2);
        linePatterns_.resize(templates * size_t(s_) * 2);
        const TemplateRow* rows = templateRows_.data() + (templates - 1) * size_t(s_);
        templateKeeps_.push_back(std::any_of(
            rows, rows + s_, [](const TemplateRow& r) { return r.keeps || !r.straight; }));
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
    common_ = -1;
    rowFirstX_ = firstX;
    rowCount_ = count;
    rowComplete_ = true;
    std::fill(std::begin(cachedPattern_), std::end(cachedPattern_), 0);
    rowImages_ = images;
    rowImageSet_ =
        images && images == in_.symbolImagesSet1 && images != in_.symbolImages ? 7 * 256 : 0;
    if (symbolsOn_ && symbolInfo_.empty()) symbolInfo_.resize(2 * 7 * 256);
    if (linePath_ || plainWalk_) {
        PreparePlainRow(r, shifted, count);
        if (rowComplete_) ListSpansToDraw(firstX, count);
        return;
    }
    for (int j = 0; j < count; ++j) {
        SpanTile& t = rowTiles_[size_t(j)];
        const int c = firstColumn_ + j;
        t.inside = rowInside && Inside(c, r, shifted);
        t.stamped = false;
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
        t.stamped = t.runs && stampsOn_;
        if (t.stamped)
            for (int p = 0; p < 4; ++p) ColourWords(t.colour[p], t.words[p]);
    }
    ListSpansToDraw(firstX, count);
}

// PrepareRow when no tile draws a texture or symbol: the whole present tiles of division 0
// (the common case) share one template in this row. With line patterns they only give their
// colour to the row's colour line; their SpanTiles are filled in when a row is drawn tile by tile.
void RenderWalk::PreparePlainRow(int r, bool shifted, int count) {
    for (; colouredTiles_ < rowTiles_.size(); ++colouredTiles_)
        std::copy(std::begin(fixedColours_), std::end(fixedColours_),
                  rowTiles_[colouredTiles_].colour);
    const int limit = pattern_ == PavingPattern::Squares || shifted ? columns_ : columns_ - 1;
    const int end = Inside(firstColumn_, r, shifted) ? std::min(count, limit - firstColumn_) : 0;
    const uint8_t* records = end > 0 ? design_->data + size_t(4 * r) * design_->width : nullptr;
    int64_t wholeTemplate = -1;
    const bool compact = patternsOn_;
    if (compact) {
        colourLine_.resize((size_t(count) * s_ + 8) * 3 + 32);
        specialMaskReady_ = false;
    }
    specials_.clear();
    specialList_.clear();
    overlays_.clear();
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
    const bool fastCommons = compact && !symbolsOn_;
    for (int j = 0; j < end; ++j) {
        if (fastCommons && wholeTemplate >= 0) {
            // The run of common tiles from j on, in a loop of their own.
            const uint8_t* record = records + size_t(4 * (firstColumn_ + j));
            uint8_t* to = colourLine + size_t(j) * tileBytes;
            const int s = s_;
            for (; j < wholeEnd && (record[0] | record[1]) == 0; ++j, record += 4, to += tileBytes)
                FillRgbLoose(to, pieceWords_[record[2]], s);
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
            if (symbolsOn_) AddOverlay(-1, j, 0, 0, record[2]);
            continue;
        }
        specials_.push_back(j);
        // Before the last column and without seam joints, a tile's template turns on its
        // division and absent code alone in this row.
        const uint8_t* below = record + design_->width;
        uint8_t division = record[1] <= 6 ? record[1] : 0;
        uint8_t colours[4] = {record[2], record[3], below[0], below[1]};
        size_t number = 0;
        const size_t key = size_t(division) * 256 + record[0];
        const bool shared = j < wholeEnd && c > 0;  // the first column has its own place
        if (shared && rowTemplateRow_[key] == rowGeneration_) {
            number = rowTemplate_[key];
        } else {
            Tile tile;
            ReadTile(c, r, shifted, tile);
            number = Template(tile, r);
            division = uint8_t(tile.division);
            std::copy_n(tile.record.colour, 4, colours);
            if (shared) {
                rowTemplateRow_[key] = rowGeneration_;
                rowTemplate_[key] = number;
            }
        }
        Special& special = specialList_.emplace_back();
        SpanOf(j, special.column, special.x, special.n);
        special.j = j;
        special.inside = true;
        special.number = number;
        special.stamped = in_.shortcuts && stampsOn_ && special.n == s_;
        special.stamps = number * size_t(s_) * 2;
        for (int p = 0; p < 4; ++p) {
            special.colours[p] = colours[p];
            special.words[p] = pieceWords_[colours[p]];
        }
        special.division = division;
        if (templateKeeps_[number]) {
            specialsKeep_ = true;
            if (!special.stamped) specialsKeepOnFresh_ = true;
        }
        if (symbolsOn_ && special.stamped)
            for (int p = 0; p < AbsentPieces::PieceCount(division); ++p)
                AddOverlay(int32_t(specialList_.size() - 1), j, division, p, colours[p]);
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
        const size_t tileBytes = size_t(s_) * 3;
        specialMask_.assign(colourLine_.size(), 0);
        for (const int32_t j : specials_)
            std::fill_n(specialMask_.data() + size_t(j) * tileBytes, tileBytes, 0xFF);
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

// Lists the symbol of colour k on piece p of tile j of the prepared row, where it has one.
void RenderWalk::AddOverlay(int32_t special, int j, int division, int piece, int colour) {
    const size_t index = rowImageSet_ + size_t(division) * 256 + size_t(colour);
    SymbolInfo& info = symbolInfo_[index];
    if (info.state == SymbolInfo::kUnknown) BuildSymbolInfo(division, colour, info);
    if (info.state != SymbolInfo::kInked) return;
    Overlay o;
    o.special = special;
    SpanOf(j, o.column, o.x, o.n);
    o.u = uint32_t(size_t(j) * size_t(s_) * 3);
    o.masks = info.masks;
    o.firstRow = info.firstRow;
    o.lastRow = info.lastRow;
    o.division = uint8_t(division);
    o.piece = uint8_t(piece);
    o.colour = uint8_t(colour);
    overlays_.push_back(o);
    overlayFirstRow_ = std::min(overlayFirstRow_, int(o.firstRow));
    overlayLastRow_ = std::max(overlayLastRow_, int(o.lastRow));
}

// The ink bytes of each row of the row's symbol image of colour k for the division as the words
// of a tile row, and the image rows with ink.
void RenderWalk::BuildSymbolInfo(int division, int k, SymbolInfo& info) {
    const CTileRaster* image = SymbolOf(rowImages_, division, k);
    info.state = SymbolInfo::kNone;
    if (!image) return;
    const size_t words = wordOffsets_.size();
    info.masks = uint32_t(symbolMasks_.size());
    symbolMasks_.resize(symbolMasks_.size() + size_t(s_) * words, 0);
    std::vector<uint8_t> bytes(size_t(s_) * 3 + 8, 0);
    for (int row = 0; row < s_ && row < image->height; ++row) {
        // The pixels of the row that the image holds.
        const int64_t start = int64_t(row) * image->width;
        const int held = int(std::clamp<int64_t>(image->count - start, 0,
                                                 std::min(int64_t(s_), int64_t(image->width))));
        const uint8_t* cells = image->data + start;
        if (std::all_of(cells, cells + held, [](uint8_t c) { return c == 0; })) continue;
        for (int i = 0; i < s_; ++i)
            std::fill_n(bytes.begin() + 3 * i, 3, i < held && cells[i] ? 0xFF : 0);
        uint64_t* masks = symbolMasks_.data() + info.masks + size_t(row) * words;
        for (size_t w = 0; w < words; ++w)
            std::memcpy(&masks[w], bytes.data() + wordOffsets_[w], 8);
        if (info.state != SymbolInfo::kInked) info.firstRow = int16_t(row);
        info.state = SymbolInfo::kInked;
        info.lastRow = int16_t(row);
    }
}

// The symbols of the prepared row over output row p (tile row y), drawn after its tiles: ink
// where a symbol's byte and its piece's byte meet. Special tiles take their piece from their
// stamp; those without a usable one drew their symbols themselves.
// On a row that turns on the row above (checked), a piece's pixel is drawn where it held the
// condition or where the failing words draw it too: its symbol skips the failing pixels that
// keep.
void RenderWalk::DrawSymbols(const LinePattern& pattern, int y, uint8_t* p, bool checked) {
    const int row = s_ - 1 - y;
    const size_t words = wordOffsets_.size();
    const size_t length = linePatternLength_;
    const uint8_t* pieceA = patternBytes_.data() + pattern.first + length;
    // The kept bytes of the failing set of a checked pattern.
    const uint8_t* failKept = checked ? patternBytes_.data() + pattern.first + 5 * length : nullptr;
    const size_t stampRow = size_t(y) * 2 + (lineFresh_ ? 1 : 0);
    for (const Overlay& o : overlays_) {
        if (row < o.firstRow || row > o.lastRow) continue;
        const uint64_t* ink = inkWords_[o.colour];
        uint8_t* q = p + size_t(o.column) * 3;
        const uint8_t* fails = checked ? lineFails_.data() + size_t(o.column) * 3 : nullptr;
        const uint64_t* symbol = symbolMasks_.data() + o.masks + size_t(row) * words;
        const StampWord* stamp = nullptr;
        const StampWord* failing = nullptr;
        if (o.special >= 0) {
            const Stamp& s = stamps_[specialList_[size_t(o.special)].stamps + stampRow];
            if (!s.usable || (s.test != kNoTest && !s.failKeeps)) continue;
            stamp = stampWords_.data() + s.first;
            if (s.test != kNoTest) failing = stamp + s.count;
        } else if (o.n != s_) {
            // A common tile cut at the row's ends, pixel by pixel.
            const size_t index = (o.u + size_t(o.x) * 3) % length;
            const uint8_t* piece = pieceA + index;
            const CTileRaster* image = &rowImages_[o.division * 256 + o.colour];
            for (int i = 0; i < o.n; ++i) {
                const int column = o.x + i;
                const bool kept = checked && fails[3 * i] && failKept[index + 3 * size_t(i)];
                if (HoldsCell(image, 0, column, row) &&
                    image->data[size_t(row) * image->width + column] && piece[3 * i] && !kept)
                    PutRgb(q + 3 * i, inkColour_[o.colour]);
            }
            continue;
        }
        const uint8_t* piece = pieceA + o.u % length;
        for (size_t w = 0; w < words; ++w) {
            if (!symbol[w]) continue;
            const uint32_t offset = wordOffsets_[w];
            uint64_t pieceMask;
            uint64_t keptWhereFailing = 0;
            if (stamp) {
                pieceMask = stamp[w].piece[o.piece];
                if (failing) keptWhereFailing = failing[w].keep;
            } else {
                std::memcpy(&pieceMask, piece + offset, 8);
                if (checked) std::memcpy(&keptWhereFailing, failKept + o.u % length + offset, 8);
            }
            if (fails && keptWhereFailing) {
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

// The output columns of tile j of the prepared row: n pixels from column on, from x of the tile.
void RenderWalk::SpanOf(int j, int& column, int& x, int& n) const {
    column = j == 0 ? 0 : j * s_ - rowFirstX_;
    x = j == 0 ? rowFirstX_ : 0;
    n = std::min(s_ - x, out_.width - column);
}

// The output row of a line pattern that keeps nothing, drawn from the prepared row's colour line
// the first time the row draws it.
const uint8_t* RenderWalk::CachedLine(const LinePattern& pattern) {
    const size_t total = size_t(out_.width) * 3;
    lineCache_.resize(total * kCachedLines);
    const uint32_t key = pattern.first + 1;
    for (int i = 0; i < kCachedLines; ++i)
        if (cachedPattern_[i] == key) return lineCache_.data() + size_t(i) * total;
    const int slot = nextCachedLine_;
    nextCachedLine_ = (nextCachedLine_ + 1) % kCachedLines;
    cachedPattern_[slot] = key;
    uint8_t* line = lineCache_.data() + size_t(slot) * total;
    const size_t length = linePatternLength_;
    const uint8_t* fixed = patternBytes_.data() + pattern.first;
    const uint8_t* mask = fixed + length;
    const uint8_t* colour = colourLine_.data() + size_t(rowFirstX_) * 3;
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
    if (checkedSymbols) lineFails_.resize(size_t(out_.width) * 3 + 8);
    const size_t total = size_t(out_.width) * 3;
    const size_t start = size_t(rowFirstX_) * 3;  // the row's first byte in the colour line
    if (!pattern.keeps && pattern.shared) {
        const uint8_t* line = CachedLine(pattern);
        // Where no special tile keeps what is there, the whole row is copied.
        if (lineFresh_ ? specialsKeepOnFresh_ : specialsKeep_)
            KeepSpecials(p, line, SpecialMask() + start, total);
        else
            std::memcpy(p, line, total);
    } else {
        const size_t length = linePatternLength_;
        const uint8_t* fixed = patternBytes_.data() + pattern.first;
        const uint8_t* colour = colourLine_.data() + start;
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
                merge.pixelFails = checkedSymbols ? lineFails_.data() + done : nullptr;
                MergeChecked(p + done, colour + done, merge, scratch_.data(), n);
            }
            done += n;
        }
    }
    // The special tiles.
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
            const bool symbolsFollow = !symbolsOn_ || stamp->test == kNoTest || stamp->failKeeps;
            if (stamp->usable && symbolsFollow) {
                DrawStamp(
                    *stamp, special.words, q,
                    checkedSymbols ? lineFails_.data() + size_t(special.column) * 3 : nullptr);
                continue;
            }
        }
        // Spans keep what is there where their template says so: on a fresh row the pre-fill.
        if (lineFresh_ && lazyPrefill_) FillRgbRun(q, PrefillColourAt(0), special.n);
        DrawSpan(SpanTileOf(special), special.x, y, special.n, q);
    }
    if (s_ - 1 - y >= overlayFirstRow_ && s_ - 1 - y <= overlayLastRow_)
        DrawSymbols(pattern, y, p, checkedSymbols);
    return true;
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

// The stamp of row y of a template for the output row being drawn.
inline const Stamp& RenderWalk::StampOf(size_t number, int y) {
    Stamp& stamp = stamps_[(number * size_t(s_) + size_t(y)) * 2 + (lineFresh_ ? 1 : 0)];
    if (!stamp.built) BuildStamp(number, y, lineFresh_, stamp);
    return stamp;
}

// The slots of row y of a template as drawn on an output row: on a fresh one the Scales1
// condition is the pre-fill's; elsewhere a row that reads the pixels back for that condition
// has none (false).
bool RenderWalk::ResolveRow(size_t number, int y, bool fresh, uint8_t* resolved) const {
    const size_t s = size_t(s_);
    const size_t area = s * s;
    const bool scales = pattern_ == PavingPattern::Scales1;
    const uint8_t* cells = templates_.data() + number * area * (scales ? 2 : 1) + size_t(y) * s;
    const uint8_t* failingCells = scales ? cells + area : cells;
    const RgbColour prefill = PrefillColourAt(0);
    const bool freshHolds = ScalesConditionHolds(
        pattern_, std::array<uint8_t, 3>{prefill.red, prefill.green, prefill.blue}.data(), colours_,
        y, h_);
    for (size_t i = 0; i < s; ++i) {
        uint8_t k = cells[i];
        if (failingCells[i] != k) {
            if (!fresh) return false;
            if (!freshHolds) k = failingCells[i];
        }
        resolved[i] = k;
    }
    return true;
}

// What channel `channel` of a pixel of slot k becomes: a piece's colour (piece >= 0), kept
// (keep), or the fixed value returned. On a fresh output row the kept pixels keep the
// pre-fill, which is known.
uint8_t RenderWalk::ByteOf(uint8_t k, int channel, bool fresh, int& piece, bool& keep) const {
    piece = -1;
    keep = false;
    if (k < kBackgroundSlot) {
        piece = k;
        return 0;
    }
    if (k == kUnchangedSlot && symbols_ != SymbolDisplay::Symbols) {
        if (!fresh) {
            keep = true;
            return 0;
        }
        return Channel(PrefillColourAt(0), channel);
    }
    return Channel(fixedColours_[k], channel);
}

// The words of row y of a template for a fresh output row or another.
void RenderWalk::BuildStamp(size_t number, int y, bool fresh, Stamp& stamp) {
    stamp.built = true;
    const size_t s = size_t(s_);
    // A Scales1 row over the row above has the words where the condition holds, then those
    // where it fails, chosen pixel by pixel by the test.
    const std::vector<uint8_t> key = PatternKey(number, y, fresh);
    stamp.test = key[2 * s + 1];
    const std::vector<uint8_t> holding(key.begin(), key.begin() + std::ptrdiff_t(s));
    const std::vector<uint8_t> failing =
        stamp.test == kNoTest ? std::vector<uint8_t>()
                              : std::vector<uint8_t>(key.begin() + std::ptrdiff_t(s),
                                                     key.begin() + std::ptrdiff_t(2 * s));
    const size_t bytes = 3 * s;
    stamp.first = uint32_t(stampWords_.size());
    for (const std::vector<uint8_t>* row : {&holding, &failing}) {
        if (row->empty()) continue;
        for (const uint32_t offset : wordOffsets_) {
            StampWord word;
            word.offset = offset;
            word.phase = offset % 3;
            for (int b = 0; b < 8; ++b) {
                int piece = -1;
                bool keep = false;
                const uint8_t value =
                    ByteOf((*row)[(offset + b) / 3], int((offset + b) % 3), fresh, piece, keep);
                const uint64_t byteMask = uint64_t(0xFF) << (8 * b);
                if (piece >= 0) {
                    word.piece[piece] |= byteMask;
                    stamp.pieces = std::max(stamp.pieces, uint8_t(piece + 1));
                } else if (keep) {
                    word.keep |= byteMask;
                    stamp.keeps = true;
                } else {
                    word.fixed |= uint64_t(value) << (8 * b);
                }
            }
            stampWords_.push_back(word);
        }
    }
    stamp.count = uint32_t(wordOffsets_.size());
    stamp.keeps = stamp.keeps || stamp.test != kNoTest;
    if (stamp.test != kNoTest) {
        stamp.failKeeps = symbols_ != SymbolDisplay::Symbols;
        for (size_t i = 0; i < s; ++i)
            if (holding[i] != failing[i] && failing[i] != kUnchangedSlot) stamp.failKeeps = false;
    }
    stamp.usable = bytes >= 8;
}

// The line pattern of row y of a whole tiles' template, built the first time it is drawn.
// The key of row y of a template as a line pattern draws it: the slots where the Scales1
// condition holds and where it fails, the flag of a fresh row and the test of the condition.
// Rows alike share their bytes (and so their cached output rows).
std::vector<uint8_t> RenderWalk::PatternKey(size_t number, int y, bool fresh) const {
    const size_t s = size_t(s_);
    std::vector<uint8_t> key(2 * s + 2);
    uint8_t* holding = key.data();
    uint8_t* failing = holding + s;
    uint8_t test = kNoTest;
    if (ResolveRow(number, y, fresh, holding)) {
        std::copy(holding, holding + s, failing);
    } else {
        // A Scales1 row that turns on the pixels drawn by the row above.
        const uint8_t* cells = templates_.data() + number * s * s * 2 + size_t(y) * s;
        std::copy(cells, cells + s, holding);
        std::copy(cells + s * s, cells + s * s + s, failing);
        test = y < h_ ? kInkTest : kGroundTest;
        const RgbColour g = colours_.scaleGround;
        const uint8_t ground[3] = {g.red, g.green, g.blue};
        if (test == kGroundTest && !ScalesConditionHolds(pattern_, ground, colours_, y, h_)) {
            std::copy(failing, failing + s, holding);  // the ground itself fails the test
            test = kNoTest;
        }
    }
    key[2 * s] = fresh ? 1 : 0;
    key[2 * s + 1] = test;
    return key;
}

const RenderWalk::LinePattern& RenderWalk::LinePatternOf(size_t number, int y, bool fresh) {
    const size_t s = size_t(s_);
    const size_t variant = fresh ? 1 : 0;
    LinePattern& pattern = linePatterns_[(number * s + size_t(y)) * 2 + variant];
    if (pattern.built) return pattern;
    if (!pattern.counted) {
        // Which rows of the template come again in it, and so are worth a cached output row.
        std::vector<std::vector<uint8_t>> keys;
        for (int row = 0; row < s_; ++row) keys.push_back(PatternKey(number, row, fresh));
        for (int row = 0; row < s_; ++row) {
            LinePattern& counted = linePatterns_[(number * s + size_t(row)) * 2 + variant];
            counted.counted = true;
            counted.shared = std::count(keys.begin(), keys.end(), keys[size_t(row)]) > 1;
        }
    }
    pattern.built = true;
    const bool shared = pattern.shared;
    std::vector<uint8_t> key = PatternKey(number, y, fresh);
    const uint8_t* holding = key.data();
    const uint8_t* failing = holding + s;
    const uint8_t test = key[2 * s + 1];
    for (size_t i = 0; i < patternKeys_.size(); ++i) {
        if (patternKeys_[i] != key) continue;
        pattern = builtPatterns_[i];
        pattern.shared = shared;
        return pattern;
    }
    const size_t length = linePatternLength_;
    const int sets = test == kNoTest ? 1 : 2;
    pattern.first = uint32_t(patternBytes_.size());
    patternBytes_.resize(patternBytes_.size() + 3 * length * size_t(sets));
    for (int set = 0; set < sets; ++set) {
        const uint8_t* row = set == 0 ? holding : failing;
        uint8_t* fixed = patternBytes_.data() + pattern.first + 3 * length * size_t(set);
        uint8_t* mask = fixed + length;
        uint8_t* keepMask = mask + length;
        // One tile's bytes, then repeated.
        for (size_t i = 0; i < 3 * s; ++i) {
            int piece = -1;
            bool keep = false;
            fixed[i] = ByteOf(row[i / 3], int(i % 3), fresh, piece, keep);
            if (piece > 0) return pattern;  // not a whole tile's row
            mask[i] = piece == 0 ? 0xFF : 0;
            keepMask[i] = keep ? 0xFF : 0;
            pattern.keeps = pattern.keeps || keep;
        }
        for (uint8_t* bytes : {fixed, mask, keepMask})
            for (size_t i = 3 * s; i < length; i += 3 * s) std::memcpy(bytes + i, bytes, 3 * s);
    }
    pattern.test = test;
    pattern.keeps = pattern.keeps || test != kNoTest;
    pattern.failKeeps =
        test != kNoTest &&
        std::all_of(failing, failing + s, [](uint8_t k) { return k == kUnchangedSlot; }) &&
        symbols_ != SymbolDisplay::Symbols;
    pattern.usable = true;
    patternKeys_.push_back(std::move(key));
    builtPatterns_.push_back(pattern);
    return pattern;
}

// A stamp at p, the first byte of a tile, in the pieces' colour words.
// failsOut, where given, takes the failing bytes of a checked stamp.
inline void RenderWalk::DrawStamp(const Stamp& stamp, const uint64_t* const words[4],
                                  uint8_t* __restrict p, uint8_t* failsOut) const {
    if (stamp.test != kNoTest) {
        DrawCheckedStamp(stamp, words, p, failsOut);
        return;
    }
    const StampWord* word = stampWords_.data() + stamp.first;
    const uint32_t count = stamp.count;
    if (stamp.keeps) {
        switch (stamp.pieces) {
            case 0:
            case 1:
                return StampWordsOf<1, true>(word, count, words, p);
            case 2:
                return StampWordsOf<2, true>(word, count, words, p);
            default:
                return StampWordsOf<4, true>(word, count, words, p);
        }
    }
    switch (stamp.pieces) {
        case 0:
        case 1:
            return StampWordsOf<1, false>(word, count, words, p);
        case 2:
            return StampWordsOf<2, false>(word, count, words, p);
        default:
            return StampWordsOf<4, false>(word, count, words, p);
    }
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
    const StampWord* holding = stampWords_.data() + stamp.first;
    const StampWord* failing = holding + stamp.count;
    if (stamp.failKeeps) {
        switch (stamp.pieces) {
            case 0:
            case 1:
                return CheckedStampWords<1>(holding, failing, stamp.count, words, fails, p);
            case 2:
                return CheckedStampWords<2>(holding, failing, stamp.count, words, fails, p);
            default:
                return CheckedStampWords<4>(holding, failing, stamp.count, words, fails, p);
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
    int preparedRow = -1;
    int preparedX = -1;
    int lastDrawnRow = -1;  // the output row drawn last, at tile row y + 1 of the prepared row
    int lastDrawnY = -1;
    // Rows after the highest one drawn hold the pre-fill (all but the last, which may hold
    // a joint); Squares has none.
    int maxDrawnRow = -1;
    const int freshEnd = pattern_ == PavingPattern::Squares                  ? 0
                         : PrefillColourAt(height - 1) == PrefillColourAt(0) ? height
                                                                             : height - 1;
    for (int outRow = 0; outRow < height;) {
        const bool shifted = IsShiftedRow(r, rows_);
        const bool rowInside = Inside(firstColumn_, r, shifted);
        if (stepPending && rowInside) {
            const int k = RowOverlap(pattern_, s, h, shifted);
            if (outRow >= k) outRow -= k;
            stepPending = false;
        }
        int x = pattern_ != PavingPattern::Squares && shifted ? h : 0;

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
            const bool fresh = outRow > maxDrawnRow && outRow < freshEnd;
            DrawRow(y, afterRowAbove, fresh, out_.data + size_t(outRow) * width * 3);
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

bool CTileRaster::Render(const RenderInputs& inputs) {
    if (!Holds(1) || width <= 0 || height <= 0) return false;
    if (inputs.tileSize <= 0 || inputs.tileSize > kMaxTilePixels) return false;
    if (inputs.design && !inputs.design->Holds(0)) return false;
    // A band of rows is worth a thread of its own from this many rows on.
    constexpr int kBandRows = 64;
    const int bands =
        inputs.locate
            ? 1
            : std::clamp(
                  inputs.bands > 0 ? inputs.bands : std::min(ParallelThreads(), height / kBandRows),
                  1, height);
    // Nothing thrown leaves the drawing (its working memory is the only thing that can fail).
    try {
        RunInParallel(bands, [&](int band) {
            const int64_t h = height;
            RenderWalk(*this, inputs, int(h * band / bands), int(h * (band + 1) / bands)).Run();
        });
    } catch (...) {
        return false;
    }
    return true;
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
