/*
 * CTileRaster is a buffer of cells whose mode sets the cell size: one byte in mode 0, three (red,
 * green, blue) in mode 1. It owns its bytes in storage_ after Create or Adopt (allocated 1) or
 * borrows a caller's buffer through Attach (allocated 0); Free drops them but keeps mode and
 * dimensions. Most operations first check Holds for their mode and otherwise do nothing. In mode 0
 * a design keeps each tile in a 4 by 4 byte block; the legacy readers convert older 2 by 2 and 3
 * by 3 records into it, and Serialize writes the dimensions and any owned cells.
 */
#include "model/raster/tile_raster.h"

#include "model/raster/numeric.h"
#include "platform/archive.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

namespace AbsentPieces {

// Bit mask of the pieces still present, bit 0 the first piece: None keeps every piece of the
// division and WholeTile none. Two-piece divisions read codes 1 and 2 (in opposite order for
// divisions 1 and 4) or, for 2 and 3, codes 3 and 4. Example: division 5, code 3 gives 0x5, pieces
// A and C; a code outside a division's range gives 0.
uint8_t PresentMask(int division, int code) {
    if (code == None)
        return PieceCount(division) == 4 ? 0xF : PieceCount(division) == 2 ? 0x3 : 0x1;
    if (code == WholeTile) return 0;
    switch (division) {
        case 1:
            return code == 2 ? 0x1 : code == 1 ? 0x2 : 0;
        case 2:
        case 3:
            return code == 4 ? 0x1 : code == 3 ? 0x2 : 0;
        case 4:
            return code == 1 ? 0x1 : code == 2 ? 0x2 : 0;
        case 5:
        case 6: {
            // Codes 1..12: pieces present (bit 0 = A .. bit 3 = D).
            static constexpr uint8_t kFour[13] = {0xF, 0x3, 0xC, 0x5, 0xA, 0x1, 0x2,
                                                  0x4, 0x8, 0xE, 0xD, 0xB, 0x7};
            return code >= 1 && code <= 12 ? kFour[code] : 0;
        }
        default:
            return 0;
    }
}

// Divisions 1 to 4 cut a tile in two, 5 and 6 in four; any other value, 0 included, counts as one
// piece.
int PieceCount(int division) {
    if (division >= 1 && division <= 4) return 2;
    if (division == 5 || division == 6) return 4;
    return 1;
}

}  // namespace AbsentPieces

CTileRaster::CTileRaster(CTileRaster&& other) noexcept {
    *this = std::move(other);
}

// The source keeps its mode and dimensions but loses its buffer and pointers; moving into itself
// changes nothing.
CTileRaster& CTileRaster::operator=(CTileRaster&& other) noexcept {
    if (this == &other) return *this;
    storage_ = std::move(other.storage_);
    base_ = other.base_;
    capacity_ = other.capacity_;
    data = other.data;
    allocated = other.allocated;
    mode = other.mode;
    width = other.width;
    height = other.height;
    count = other.count;
    other.base_ = nullptr;
    other.capacity_ = 0;
    other.data = nullptr;
    other.allocated = 0;
    return *this;
}

// data equals base_ at adoption; Create reuses the buffer only while that still holds.
void CTileRaster::Adopt(ZeroedBuffer storage) {
    storage_ = std::move(storage);
    capacity_ = storage_.size();
    data = storage_.data();
    base_ = data;
    allocated = 1;
}

// On bad input the raster is emptied but still takes the new mode. Example: 50000 by 50000 is
// 2.5e9 cells, past INT_MAX, so it fails.
bool CTileRaster::Create(int newMode, int newWidth, int newHeight) {
    const long long cells = static_cast<long long>(newWidth) * newHeight;
    if (BytesPerCell(newMode) == 0 || newWidth < 0 || newHeight < 0 || cells > INT_MAX) {
        Free();
        mode = newMode;
        width = height = count = 0;
        return false;
    }
    width = newWidth;
    mode = newMode;
    height = newHeight;
    count = static_cast<int32_t>(cells);
    const size_t bytes = ByteCount();
    // An owned buffer is kept while it is large enough; a larger size gets a new one.
    if (allocated == 1 && data && data == base_ && capacity_ >= bytes) return true;
    // A reused buffer keeps its earlier bytes; only a new buffer comes from ZeroedBuffer.
    ZeroedBuffer buffer(bytes);
    // A buffer of 0 bytes may be empty, so only a failed nonzero allocation counts as failure.
    if (bytes > 0 && !buffer) {
        Free();
        width = height = count = 0;
        return false;
    }
    Adopt(std::move(buffer));
    return true;
}

// Borrows storage without owning it: allocated stays 0 after the Free, so SetPixelRgb refuses to
// write and Serialize stores no cells. The caller's buffer must outlive the raster.
bool CTileRaster::Attach(uint8_t* storage, size_t capacity, int newMode, int newWidth,
                         int newHeight) {
    Free();
    const long long cells = static_cast<long long>(newWidth) * newHeight;
    if (!storage || BytesPerCell(newMode) == 0 || newWidth < 0 || newHeight < 0 ||
        cells > INT_MAX || size_t(cells) * BytesPerCell(newMode) > capacity) {
        width = height = count = 0;
        return false;
    }
    mode = newMode;
    width = newWidth;
    height = newHeight;
    count = int32_t(cells);
    data = storage;
    base_ = storage;
    capacity_ = capacity;
    return true;
}

// mode, width, height and count are kept; only the bytes and pointers go.
void CTileRaster::Free() {
    storage_.Release();
    base_ = nullptr;
    capacity_ = 0;
    data = nullptr;
    allocated = 0;
}

void CTileRaster::FillBytes(uint8_t value) {
    if (Holds(0) && count > 0) std::memset(data, value, size_t(count));
}

void CTileRaster::ReplaceByte(uint8_t from, uint8_t to) {
    if (!Holds(0)) return;
    uint8_t* p = data;
    const size_t n = size_t(std::max(count, 0));
    // Every byte is written (the same value where it differs from `from`): a loop without a
    // branch, which the compiler turns into vector code.
    for (size_t i = 0; i < n; ++i) p[i] = p[i] == from ? to : p[i];
}

// A flat copy of the first min(count) cells: rows line up only when both widths match.
void CTileRaster::CopyCellsTo(CTileRaster& target) const {
    if (!Holds(0) || !target.Holds(0)) return;
    const int n = std::min(count, target.count);
    if (n > 0) std::memcpy(target.data, data, size_t(n));
}

// Copies the first w cells of each of the first h rows, each raster read with its own stride,
// clipped to both.
void CTileRaster::CopyBlockTo(CTileRaster& target, int columns, int rows) const {
    if (!Holds(0) || !target.Holds(0)) return;
    const int w = std::min({columns, width, target.width});
    const int h = std::min({rows, height, target.height});
    if (w <= 0 || h <= 0) return;
    for (int y = 0; y < h; ++y) {
        std::memcpy(target.data + size_t(y) * target.width, data + size_t(y) * width, size_t(w));
    }
}

namespace {

inline void PutRgb(uint8_t* p, RgbColour c) {
    p[0] = c.red;
    p[1] = c.green;
    p[2] = c.blue;
}

// A pixel is kept when any single channel equals kept's, not only on an exact match.
inline bool SharesChannel(const uint8_t* p, RgbColour kept) {
    return p[0] == kept.red || p[1] == kept.green || p[2] == kept.blue;
}

// Fills n pixels from p with one colour: one pixel, doubling copies up to a block that stays in
// the first-level cache, then copies of that block (doubling further would read back from
// memory what was just written there).
void FillPixels(uint8_t* p, size_t n, RgbColour c) {
    // Example: n = 3000 doubles 1, 2, 4 .. 1024 pixels, adds 336 to reach 1360, then copies 1360
    // and a last 280.
    if (n == 0) return;
    constexpr size_t kBlockPixels = 1360;  // 4080 bytes
    const size_t block = std::min(n, kBlockPixels);
    PutRgb(p, c);
    size_t done = 1;
    while (done < block) {
        const size_t step = std::min(done, block - done);
        // step never exceeds done, so source and destination never overlap, as memcpy requires.
        std::memcpy(p + 3 * done, p, 3 * step);
        done += step;
    }
    for (; done < n; done += block) std::memcpy(p + 3 * done, p, 3 * std::min(block, n - done));
}

}  // namespace

void CTileRaster::FillRgb(RgbColour colour) {
    if (Holds(1) && count > 0) FillPixels(data, size_t(count), colour);
}

void CTileRaster::FillRgbExcept(RgbColour colour, RgbColour kept) {
    if (!Holds(1)) return;
    uint8_t* p = data;
    for (int i = 0; i < count; ++i, p += 3) {
        if (!SharesChannel(p, kept)) PutRgb(p, colour);
    }
}

void CTileRaster::FillRowRgb(int row, RgbColour colour) {
    if (!Holds(1) || row < 0 || row >= height) return;
    FillPixels(data + size_t(row) * width * 3, size_t(width), colour);
}

void CTileRaster::FillRowRgbExcept(int row, RgbColour colour, RgbColour kept) {
    if (!Holds(1) || row < 0 || row >= height) return;
    uint8_t* p = data + size_t(row) * width * 3;
    for (int x = 0; x < width; ++x, p += 3) {
        if (!SharesChannel(p, kept)) PutRgb(p, colour);
    }
}

// Writes only into an owned buffer; the unsigned casts reject negative coordinates in the same
// test as those past the edge. The outline routines below clip through this test pixel by pixel.
void CTileRaster::SetPixelRgb(int x, int y, RgbColour colour) {
    if (allocated != 1 || !Holds(1)) return;
    if (unsigned(x) >= unsigned(width) || unsigned(y) >= unsigned(height)) return;
    PutRgb(data + (size_t(y) * width + x) * 3, colour);
}

void CTileRaster::CopyRgbTo(CTileRaster& target) const {
    if (!Holds(1) || !target.Holds(1)) return;
    const int n = std::min(count, target.count);
    if (n > 0) std::memcpy(target.data, data, size_t(n) * 3);
}

// Drops border pixels on each side. Example: width 10, border 2 copies 6 pixels a row, from column
// 2 and row 2 on; a border leaving no column returns early, and a height leaving no row copies
// nothing.
void CTileRaster::CopyRgbInsetTo(CTileRaster& target, int border) const {
    if (!Holds(1) || !target.Holds(1)) return;
    if (border < 0 || border >= width - border) return;
    const int w = std::min(width - 2 * border, target.width);
    const int h = std::min(height - 2 * border, target.height);
    for (int y = 0; y < h; ++y) {
        std::memcpy(target.data + size_t(y) * target.width * 3,
                    data + (size_t(y + border) * width + border) * 3, size_t(std::max(w, 0)) * 3);
    }
}

namespace {

// The part of a rectangle (columns left..right-1, rows bottom..top-1) inside a raster.
struct Span {
    int x0, x1, y0, y1;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// rect's bottom is the lower row index and its top one past the last row.
Span ClipRect(const CRect& r, int width, int height) {
    return {std::max(r.left, 0), std::min(r.right, width), std::max(r.bottom, 0),
            std::min(r.top, height)};
}

}  // namespace

void CTileRaster::FillRect(RgbColour colour, const CRect& rect) {
    if (!Holds(1)) return;
    const Span s = ClipRect(rect, width, height);
    if (s.Empty()) return;
    for (int y = s.y0; y < s.y1; ++y) {
        FillPixels(data + (size_t(y) * width + s.x0) * 3, size_t(s.x1 - s.x0), colour);
    }
}

void CTileRaster::DrawTwoToneRect(RgbColour colourA, RgbColour colourB, const CRect& rect) {
    if (!Holds(1)) return;
    // B first (left column, top row), then A (right column, bottom row), so A wins.
    for (int y = rect.bottom; y < rect.top; ++y) SetPixelRgb(rect.left, y, colourB);
    for (int x = rect.left; x < rect.right; ++x) SetPixelRgb(x, rect.top - 1, colourB);
    for (int y = rect.bottom; y < rect.top; ++y) SetPixelRgb(rect.right - 1, y, colourA);
    for (int x = rect.left; x < rect.right; ++x) SetPixelRgb(x, rect.bottom, colourA);
}

// Dashes follow raster coordinates: every pixel whose x or y is a multiple of 3 takes colourB, so
// the pattern does not restart at the rect's corner.
void CTileRaster::DrawDashedRect(RgbColour colourA, RgbColour colourB, const CRect& rect) {
    if (!Holds(1)) return;
    for (int y = rect.bottom; y < rect.top; ++y) {
        const RgbColour c = y % 3 == 0 ? colourB : colourA;
        SetPixelRgb(rect.left, y, c);
        SetPixelRgb(rect.right - 1, y, c);
    }
    for (int x = rect.left; x < rect.right; ++x) {
        const RgbColour c = x % 3 == 0 ? colourB : colourA;
        SetPixelRgb(x, rect.bottom, c);
        SetPixelRgb(x, rect.top - 1, c);
    }
}

// Example, rect from (0, 0): offsets (2, 0) give 0 < 2 and take B; (1, 1), on the diagonal, takes
// A. Offsets are from the rect, not the clipped span.
void CTileRaster::FillRectDiagonalSplit(RgbColour colourA, RgbColour colourB, const CRect& rect) {
    if (!Holds(1)) return;
    const Span s = ClipRect(rect, width, height);
    for (int y = s.y0; y < s.y1; ++y) {
        uint8_t* p = data + (size_t(y) * width + s.x0) * 3;
        for (int x = s.x0; x < s.x1; ++x, p += 3) {
            PutRgb(p, (y - rect.bottom) < (x - rect.left) ? colourB : colourA);
        }
    }
}

// A on and beyond the line where the offsets sum to w - 1; for a 4-wide rect, offsets (3, 0) and
// (0, 3) lie on it. Only the width enters, so the line stays at 45 degrees in a rect that is not
// square.
void CTileRaster::FillRectAntiDiagonalSplit(RgbColour colourA, RgbColour colourB,
                                            const CRect& rect) {
    if (!Holds(1)) return;
    const Span s = ClipRect(rect, width, height);
    const int w = rect.right - rect.left;
    for (int y = s.y0; y < s.y1; ++y) {
        uint8_t* p = data + (size_t(y) * width + s.x0) * 3;
        for (int x = s.x0; x < s.x1; ++x, p += 3) {
            PutRgb(p, (x - rect.left) + (y - rect.bottom) >= w - 1 ? colourA : colourB);
        }
    }
}

// Tile (column, row) starts at byte row 4 * row and byte column 4 * column, e.g. tile (2, 1) at
// row 4, byte 8; the fourth byte row of the block is left alone.
void CTileRaster::SetTile(int column, int row, const TileRecord& t) {
    if (!HasTile(column, row) || !Holds(0)) return;
    uint8_t* r0 = data + size_t(4 * row) * width + 4 * column;
    uint8_t* r1 = r0 + width;
    uint8_t* r2 = r1 + width;
    r0[0] = t.absent;
    r0[1] = t.division;
    r0[2] = t.colour[0];
    r0[3] = t.colour[1];
    r1[0] = t.colour[2];
    r1[1] = t.colour[3];
    r1[2] = t.texture[0];
    r1[3] = t.texture[1];
    r2[0] = t.texture[2];
    r2[1] = t.texture[3];
}

void CTileRaster::SetTile(int column, int row, int absent, int division, int colour0, int colour1,
                          int colour2, int colour3, int texture0, int texture1, int texture2,
                          int texture3) {
    // Each int keeps only its low byte: 300 is stored as 44.
    SetTile(
        column, row,
        TileRecord{uint8_t(absent),
                   uint8_t(division),
                   {uint8_t(colour0), uint8_t(colour1), uint8_t(colour2), uint8_t(colour3)},
                   {uint8_t(texture0), uint8_t(texture1), uint8_t(texture2), uint8_t(texture3)}});
}

bool CTileRaster::GetTile(int column, int row, int& absent, int& division, int& colour0,
                          int& colour1, int& colour2, int& colour3, int& texture0, int& texture1,
                          int& texture2, int& texture3) const {
    TileRecord t;
    if (!GetTile(column, row, t)) return false;
    absent = t.absent;
    division = t.division;
    colour0 = t.colour[0];
    colour1 = t.colour[1];
    colour2 = t.colour[2];
    colour3 = t.colour[3];
    texture0 = t.texture[0];
    texture1 = t.texture[1];
    texture2 = t.texture[2];
    texture3 = t.texture[3];
    return true;
}

// Reads this raster as a mask where only the value 1 stamps; mask cell (k, i) lands on tile
// (firstColumn + k, firstRow + i). Cells falling off the design on any side are skipped, and each
// stamped tile becomes a whole tile of colour.
void CTileRaster::StampMaskAsTiles(CTileRaster& design, int colour, int firstColumn,
                                   int firstRow) const {
    if (!Holds(0) || !design.Holds(0)) return;
    const TileRecord tile = TileRecord::WholeTile(uint8_t(colour));
    const int columns = design.TileColumns();
    const int rows = design.TileRows();
    for (int i = 0; i < height && firstRow + i < rows; ++i) {
        for (int k = 0; k < width && firstColumn + k < columns; ++k) {
            if (firstColumn + k < 0 || firstRow + i < 0) continue;
            if (data[size_t(i) * width + k] == 1)
                design.SetTile(firstColumn + k, firstRow + i, tile);
        }
    }
}

// A tile is present when the first byte of its block is not WholeTile. Walks left and right from
// column and returns the run between: present at columns 2..5 and asked at 3, left stops at 1 and
// right at 6, giving 4. An absent or out-of-range column gives 0.
int CTileRaster::PresentRunWidth(int column, int row) const {
    if (!Holds(0) || row < 0 || 4 * row >= height) return 0;
    const int columns = TileColumns();
    auto present = [&](int c) {
        return data[size_t(4 * row) * width + 4 * c] != AbsentPieces::WholeTile;
    };
    int left = column;
    while (left > -1 && left < columns && present(left)) --left;
    int right = column;
    while (right >= 0 && right < columns && present(right)) ++right;
    return std::max(right - left - 1, 0);
}

// The same walk, down and up one column of tiles.
int CTileRaster::PresentRunHeight(int column, int row) const {
    if (!Holds(0) || column < 0 || 4 * column >= width) return 0;
    const int rows = TileRows();
    auto present = [&](int r) {
        return data[size_t(4 * r) * width + 4 * column] != AbsentPieces::WholeTile;
    };
    int low = row;
    while (low > -1 && low < rows && present(low)) --low;
    int high = row;
    while (high >= 0 && high < rows && present(high)) ++high;
    return std::max(high - low - 1, 0);
}

static_assert(std::endian::native == std::endian::little, "tile words are written little-endian");

// Each index cell c becomes the tile of the same column and row with colours A to D all c and
// every other byte 0. Only the overlap of both sizes is written.
void CTileRaster::BuildFromIndexRaster(const CTileRaster& index) {
    if (!Holds(0) || !index.Holds(0)) return;
    const int columns = std::min(index.width, TileColumns());
    const int rows = std::min(index.height, TileRows());
    for (int j = 0; j < rows; ++j) {
        const uint8_t* in = index.data + size_t(j) * index.width;
        uint8_t* r0 = data + size_t(4 * j) * width;
        uint8_t* r1 = r0 + width;
        uint8_t* r2 = r1 + width;
        // Block row 0: absent 0, division 0, colours A and B; row 1: colours C and D, textures
        // A and B (0); row 2: textures C and D (0). Written as whole words, little-endian.
        for (int i = 0; i < columns; ++i) {
            const uint32_t c = in[i];
            const uint32_t row0 = c << 16 | c << 24;
            const uint32_t row1 = c | c << 8;
            const uint16_t row2 = 0;
            std::memcpy(r0 + 4 * i, &row0, 4);
            std::memcpy(r1 + 4 * i, &row1, 4);
            std::memcpy(r2 + 4 * i, &row2, 2);
        }
    }
}

// Old 2 by 2 records: absent and division in the first byte row, the two colours in the second.
bool CTileRaster::GetLegacyTile2x2(int column, int row, int& absent, int& division, int& first,
                                   int& second) const {
    if (!Holds(0) || column < 0 || row < 0 || 2 * column + 1 >= width || 2 * row + 1 >= height)
        return false;
    const uint8_t* r0 = data + size_t(2 * row) * width + 2 * column;
    const uint8_t* r1 = r0 + width;
    absent = r0[0];
    division = r0[1];
    first = r1[0];
    second = r1[1];
    return true;
}

// Old 3 by 3 records use only their first two byte rows, hence the bound 3 * row + 1.
bool CTileRaster::GetLegacyTile3x3(int column, int row, int& absent, int& division, int& first,
                                   int& second, int& extra1, int& extra2) const {
    if (!Holds(0) || column < 0 || row < 0 || 3 * column + 2 >= width || 3 * row + 1 >= height)
        return false;
    const uint8_t* r0 = data + size_t(3 * row) * width + 3 * column;
    const uint8_t* r1 = r0 + width;
    absent = r0[0];
    division = r0[1];
    first = r0[2];
    second = r1[0];
    extra1 = r1[1];
    extra2 = r1[2];
    return true;
}

// Old rows run the other way: new row j reads old row rows - 1 - j. Division codes 1 and 2 are
// exchanged, division 3 swaps its two colours, and colours C and D take the first colour as read.
// Example, division 3 with first 5 and second 9: colours 9, 5, 5, 5. Records outside the old
// raster leave the target tile as it was.
template <int N>
void CTileRaster::ConvertLegacy(CTileRaster& target, int columns, int rows) const {
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            int absent = 0, division = 0, first = 0, second = 0, extra1 = 0, extra2 = 0;
            const int oldRow = rows - 1 - j;
            const bool found = N == 2 ? GetLegacyTile2x2(i, oldRow, absent, division, first, second)
                                      : GetLegacyTile3x3(i, oldRow, absent, division, first, second,
                                                         extra1, extra2);
            if (!found) continue;
            const int original = first;
            if (division == 1) {
                division = 2;
            } else if (division == 2) {
                division = 1;
            }
            if (division == 3) SwapInts(first, second);
            target.SetTile(i, j, absent, division, first, second, original, original, 0, 0, 0, 0);
        }
    }
}

void CTileRaster::ConvertFrom2x2Records(CTileRaster& target, int columns, int rows) const {
    ConvertLegacy<2>(target, columns, rows);
}

void CTileRaster::ConvertFrom3x3Records(CTileRaster& target, int columns, int rows) const {
    ConvertLegacy<3>(target, columns, rows);
}

// Stored as mode, width, height, count, a cells flag, then the bytes.
void CTileRaster::Serialize(CArchive& ar, int documentVersion) {
    if (ar.IsStoring()) {
        ar.WriteInt32(mode);
        ar.WriteInt32(width);
        ar.WriteInt32(height);
        ar.WriteInt32(count);
        // The flag says cells follow; a raster that does not hold its cells stores none.
        const bool cells = allocated == 1 && Valid();
        ar.WriteInt32(cells ? 1 : 0);
        if (cells) ar.WriteBytes(data, ByteCount());
        return;
    }

    const int32_t newMode = ar.ReadInt32();
    const int32_t newWidth = ar.ReadInt32();
    const int32_t newHeight = ar.ReadInt32();
    const int32_t newCount = ar.ReadInt32();
    if (CTileRaster::BytesPerCell(newMode) == 0) {
        throw ArchiveError("a raster in the file has an unknown cell mode: the file is damaged");
    }
    // The product is taken in 64 bits, so an overflow cannot match count by accident.
    if (newWidth < 0 || newHeight < 0 || newCount < 0 ||
        static_cast<long long>(newWidth) * newHeight != newCount) {
        throw ArchiveError("a raster in the file has impossible dimensions: the file is damaged");
    }
    // Files before version 21 carry no flag and always have cells.
    const bool hasCells = documentVersion >= 21 ? ar.ReadInt32() == 1 : true;
    if (!hasCells) {
        // No cells follow: the dimensions are taken, and no stale buffer is kept for them.
        Free();
        mode = newMode;
        width = newWidth;
        height = newHeight;
        count = newCount;
        return;
    }
    const size_t bytes = size_t(newCount) * BytesPerCell(newMode);
    ar.RequireBytes(bytes);
    // Loaded into a separate raster and moved in last, so *this is untouched when a read or the
    // allocation check throws.
    CTileRaster loaded;
    if (!loaded.Create(newMode, newWidth, newHeight)) {
        throw ArchiveError("not enough memory to load a raster of the file");
    }
    if (bytes > 0) ar.ReadBytes(loaded.data, bytes);
    *this = std::move(loaded);
}
