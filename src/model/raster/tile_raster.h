// CTileRaster, the one raster type: a rectangle of cells in one byte buffer. It serves as an
// RGB image (mode 1), as a design (mode 0, one TileRecord per tile in a 4 x 4 block of cells),
// and as masks and maps (mode 0).
#pragma once

#include "model/palette/palette_entry.h"
#include "platform/colour.h"
#include "platform/geometry.h"
#include "platform/memory/zeroed_buffer.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

class CArchive;
class QIODevice;
struct RenderInputs;

// How a tile is divided into pieces A to D. Inside a tile of s x s pixels x runs from the left
// and y from the bottom row; h = RoundToInt(s / 2).
enum class TileDivision : uint8_t {
    Whole = 0,             // A: the whole tile
    HalvesRising = 1,      // A: y < x (lower right); B: y >= x
    HalvesFalling = 2,     // A: x + y >= s - 1 (upper right); B: x + y < s - 1
    HalvesHorizontal = 3,  // A: y >= h (upper); B: y < h
    HalvesVertical = 4,    // A: x >= h (right); B: x < h
    Quarters = 5,          // A lower left, B upper left, C lower right, D upper right
    Triangles = 6,         // A right, B bottom, C top, D left
};
constexpr int kTileDivisionCount = 7;

// Codes of the absent pieces of a tile. 0: every piece present; 16: the whole tile absent.
namespace AbsentPieces {
constexpr uint8_t None = 0;
constexpr uint8_t WholeTile = 16;

// Bit k set when piece k (A = 0 .. D = 3) is present for this division and code.
uint8_t PresentMask(int division, int code);
// The pieces a division has: 1, 2 or 4.
int PieceCount(int division);
}  // namespace AbsentPieces

// The ten values a tile keeps in its 4 x 4 block.
struct TileRecord {
    uint8_t absent = 0;
    uint8_t division = 0;
    uint8_t colour[4] = {0, 0, 0, 0};
    uint8_t texture[4] = {0, 0, 0, 0};

    static TileRecord WholeTile(uint8_t colour) {
        return TileRecord{0, 0, {colour, colour, colour, colour}, {0, 0, 0, 0}};
    }
    friend bool operator==(const TileRecord&, const TileRecord&) = default;
};

// The 40-byte bitmap information header of a BMP file.
struct BitmapInfoHeader {
    uint32_t biSize = 0;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 0;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};

class CTileRaster {
  public:
    // 160 x 160 cells, mode 0, owning nothing.
    CTileRaster() = default;
    ~CTileRaster() = default;
    CTileRaster(const CTileRaster&) = delete;
    CTileRaster& operator=(const CTileRaster&) = delete;
    CTileRaster(CTileRaster&& other) noexcept;
    CTileRaster& operator=(CTileRaster&& other) noexcept;

    // Public fields, as the rest of the model reads them.
    uint8_t* data = nullptr;
    int32_t allocated = 0;  // 1 when the raster owns data
    int32_t mode = 0;       // 0: one byte per cell; 1: red, green, blue per cell
    int32_t width = 160;
    int32_t height = 160;
    int32_t count = 160 * 160;

    // Bytes per cell of a mode: 1, 3, or 0 for modes without storage.
    static int BytesPerCell(int mode) { return mode == 0 ? 1 : mode == 1 ? 3 : 0; }
    size_t ByteCount() const { return size_t(count < 0 ? 0 : count) * BytesPerCell(mode); }

    // The check every routine makes at entry: the raster has cells, its mode is 0 or 1, count is
    // width x height and the buffer it was given holds all of them. Fields changed by hand past
    // what the buffer holds make the raster invalid, and the routines then do nothing.
    bool Valid() const {
        return data && data == base_ && (mode == 0 || mode == 1) && width >= 0 && height >= 0 &&
               int64_t(width) * height == count && ByteCount() <= capacity_;
    }
    // Valid and of this mode.
    bool Holds(int cellMode) const { return mode == cellMode && Valid(); }

    // Sets the mode and dimensions. A raster without a buffer gets one (zeroed); a raster that
    // owns one keeps it while it is large enough, and gets a larger one otherwise. Returns false
    // (and owns nothing, at 0 x 0) for a mode other than 0 or 1, negative dimensions, a cell
    // count beyond the int range or no memory.
    bool Create(int mode, int width, int height);
    // Views storage the raster does not own (allocated stays 0): capacity bytes at storage.
    // Returns false, and holds nothing, when the cells would not fit.
    bool Attach(uint8_t* storage, size_t capacity, int mode, int width, int height);
    // Releases the buffer if owned; data becomes none and allocated 0 in every case.
    void Free();
    // Create (mode, width, height) would keep the buffer the raster owns: no memory asked for.
    bool CanHold(int cellMode, int cellWidth, int cellHeight) const {
        const int64_t cells = int64_t(cellWidth) * cellHeight;
        return allocated == 1 && data && data == base_ && cellWidth >= 0 && cellHeight >= 0 &&
               uint64_t(cells) * uint64_t(BytesPerCell(cellMode)) <= capacity_;
    }

    // Mode 0. No bounds checks: callers stay inside.
    uint8_t GetByte(int x, int y) const { return data[size_t(y) * width + x]; }
    void SetByte(int x, int y, uint8_t value) { data[size_t(y) * width + x] = value; }
    void FillBytes(uint8_t value);
    void ReplaceByte(uint8_t from, uint8_t to);
    void CopyCellsTo(CTileRaster& target) const;
    // Copies the top-left block of columns x rows cells into the top-left of the target, each
    // raster stepping by its own width; cells outside either raster are skipped.
    void CopyBlockTo(CTileRaster& target, int columns, int rows) const;

    // Mode 1.
    void FillRgb(RgbColour colour);
    // Every pixel but those sharing a channel (any one of red, green, blue) with kept.
    void FillRgbExcept(RgbColour colour, RgbColour kept);
    void FillRowRgb(int row, RgbColour colour);
    void FillRowRgbExcept(int row, RgbColour colour, RgbColour kept);
    // Writes pixel (x, y) when it lies inside the raster; otherwise nothing.
    void SetPixelRgb(int x, int y, RgbColour colour);
    void CopyRgbTo(CTileRaster& target) const;
    void CopyRgbInsetTo(CTileRaster& target, int border) const;

    // Rectangles on mode-1 rasters: columns left..right-1, memory rows bottom..top-1. Cells
    // outside the raster are skipped.
    void FillRect(RgbColour colour, const CRect& rect);
    void DrawTwoToneRect(RgbColour colourA, RgbColour colourB, const CRect& rect);
    void DrawDashedRect(RgbColour colourA, RgbColour colourB, const CRect& rect);
    void FillRectDiagonalSplit(RgbColour colourA, RgbColour colourB, const CRect& rect);
    void FillRectAntiDiagonalSplit(RgbColour colourA, RgbColour colourB, const CRect& rect);

    // Tiles of a design raster (mode 0, 4 x 4 cells per tile).
    int TileColumns() const { return width / 4; }
    int TileRows() const { return height / 4; }
    // The tile's whole 4 x 4 block lies inside the raster.
    bool HasTile(int column, int row) const {
        return column >= 0 && row >= 0 && int64_t(column) * 4 + 3 < width &&
               int64_t(row) * 4 + 3 < height;
    }
    void SetTile(int column, int row, const TileRecord& tile);
    void SetTile(int column, int row, int absent, int division, int colour0, int colour1,
                 int colour2, int colour3, int texture0, int texture1, int texture2, int texture3);
    // Returns false and leaves the outputs as they were outside the raster.
    bool GetTile(int column, int row, TileRecord& tile) const {
        if (!HasTile(column, row) || !Holds(0)) return false;
        const uint8_t* r0 = data + size_t(4 * row) * width + 4 * column;
        const uint8_t* r1 = r0 + width;
        const uint8_t* r2 = r1 + width;
        tile.absent = r0[0];
        tile.division = r0[1];
        tile.colour[0] = r0[2];
        tile.colour[1] = r0[3];
        tile.colour[2] = r1[0];
        tile.colour[3] = r1[1];
        tile.texture[0] = r1[2];
        tile.texture[1] = r1[3];
        tile.texture[2] = r2[0];
        tile.texture[3] = r2[1];
        return true;
    }
    bool GetTile(int column, int row, int& absent, int& division, int& colour0, int& colour1,
                 int& colour2, int& colour3, int& texture0, int& texture1, int& texture2,
                 int& texture3) const;
    // This raster is a mask with one cell per tile: every cell equal to 1 becomes a whole
    // present tile of the colour at (firstColumn + k, firstRow + i) of the design.
    void StampMaskAsTiles(CTileRaster& design, int colour, int firstColumn, int firstRow) const;
    int PresentRunWidth(int column, int row) const;
    int PresentRunHeight(int column, int row) const;
    // A whole present tile of each index's colour at the same tile position of this design.
    void BuildFromIndexRaster(const CTileRaster& indexRaster);

    // Older tile-record layouts (2 x 2 and 3 x 3 blocks, tile rows bottom row first).
    bool GetLegacyTile2x2(int column, int row, int& absent, int& division, int& first,
                          int& second) const;
    bool GetLegacyTile3x3(int column, int row, int& absent, int& division, int& first, int& second,
                          int& extra1, int& extra2) const;
    void ConvertFrom2x2Records(CTileRaster& target, int columns, int rows) const;
    void ConvertFrom3x3Records(CTileRaster& target, int columns, int rows) const;

    // Draws the visible part of a design into this mode-1 raster, or, in locate mode, finds
    // the tile drawn under one of its pixels (render.h). Returns false, drawing nothing, for a
    // tile size outside 1..kMaxTilePixels, an invalid output or design raster, or no memory.
    bool Render(const RenderInputs& inputs);
    // The quarter of a tile under (x, y) for a hit test: quarter kinds 1 and 5 give the
    // quarters (1 upper left, 2 lower right, 3 lower left, 4 upper right), kinds 3 and 6 the
    // quarter triangles (1 top, 2 bottom, 3 left, 4 right); other kinds give 1. The boundaries
    // are those of the tile's pieces, so the quarter is the piece drawn under the point.
    static int LocateQuarter(int quarterKind, int s, int x, int y);

    // Stores or loads the raster record of the document file. Loading throws ArchiveError on
    // a damaged record and leaves the raster as it was.
    void Serialize(CArchive& archive, int documentVersion);
    void WriteXml(class CXmlDocument& xml) const;  // the order file's raster (tile_raster_xml.cpp)

  private:
    ZeroedBuffer storage_;
    const uint8_t* base_ = nullptr;  // the buffer capacity_ describes, owned or attached
    size_t capacity_ = 0;

    void Adopt(ZeroedBuffer storage);
    template <int N>
    void ConvertLegacy(CTileRaster& target, int columns, int rows) const;
};

// Reads an uncompressed, bottom-up indexed-colour BMP (1, 2, 4 or 8 bits) into a mode-0 raster
// of colour indices and a 256-entry colour table. Returns 1, or 0 when the file cannot be read
// correctly; on failure the header, raster and palette are left as they were.
int ReadIndexedBitmap(QIODevice& file, BitmapInfoHeader& header, CTileRaster& raster,
                      PaletteTable& palette);
