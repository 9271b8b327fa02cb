// C2Palette: a palette of 256 tile colours with, per colour, the tile's reference, a symbol
// text, a price, a symbol font, a texture name, a symbol ink code and the symbol images the
// renderer overlays on tiles. Its stream is both the .pal file and the palette record of the
// document file.
#pragma once

#include "model/palette/palette_entry.h"
#include "model/palette/symbol_images.h"
#include "model/raster/tile_raster.h"
#include "platform/logfont.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class CArchive;

// The names of the built-in palettes that tie a palette to a textured tile range.
namespace BuiltInPaletteNames {
inline constexpr char16_t kN1[] = u"Opaline";
inline constexpr char16_t kN2[] = u"Opaline mate";
inline constexpr char16_t kN3[] = u"Terre cuite";
inline constexpr char16_t kN4[] = u"Terre cuite mate";
inline constexpr char16_t kN5[] = u"Galets";
inline constexpr char16_t kN6[] = u"Texture";
}  // namespace BuiltInPaletteNames

// The kind a palette of this name gets: the built-in names decide it, any other name keeps
// the current kind.
PaletteKind KindForName(const QString& name, PaletteKind current);

// The 92-byte font record of palette and document files, field by field, the whole 32-unit
// face-name buffer included. Reading forces the last face-name unit to 0, so a damaged record
// still gives a terminated name.
void WriteLogFontRecord(CArchive& archive, const LogFontRecord& font);
LogFontRecord ReadLogFontRecord(CArchive& archive);

// What a palette file dialog is asked for. The model never opens a window: the view (or a
// test) answers through PaletteFileDialog.
struct PaletteFileRequest {
    bool save = false;
    QString defaultExtension;  // "pal"
    QString initialPath;       // "*.pal", or "<program folder>Palettes/*.pal" when saving
    QString filter;            // UI text 550
};

class PaletteFileDialog {
  public:
    virtual ~PaletteFileDialog() = default;
    // The chosen path, or an empty text when the user cancels.
    virtual QString Ask(const PaletteFileRequest& request) = 0;
};

enum class PaletteFileResult {
    Done,
    Cancelled,  // the dialog was cancelled: nothing was read or written
    Failed,     // the file could not be read or written: the palette is as it was
};

// The fields a palette stream carries. Kept apart from the symbol images so that a stream can
// be read into a copy and taken over only when it was read whole.
struct PaletteRecord {
    int32_t schemaVersion = 12;
    QString name;
    QString secondName;
    int32_t unitsPerPack = 330;
    int32_t tileSize = 2500;
    int32_t jointWidth = 160;
    PaletteTable colours{};
    std::array<QString, 256> references;
    std::array<QString, 256> symbols;
    std::array<double, 256> prices{};
    std::array<LogFontRecord, 256> symbolFonts;
    PaletteKind kind = PaletteKind::Custom;
    std::array<QString, 256> textureNames;
};

// The document-file version a palette file is read with.
constexpr int kPaletteFileOwnerVersion = 23;

class C2Palette : public PaletteRecord {
  public:
    static constexpr int kColours = 256;
    static constexpr int kSymbolSets = 2;

    C2Palette();
    C2Palette(const C2Palette&) = delete;
    C2Palette& operator=(const C2Palette&) = delete;

    // Version of the document stream that holds the palette (0 until set).
    int32_t ownerVersion = 0;
    std::array<int32_t, 256> symbolInks;

    // Reads or writes the stream by the archive's direction. Writing sets schemaVersion to 12
    // and applies the kind rule first. Reading throws ArchiveError on a damaged or short
    // stream and then leaves the palette exactly as it was.
    void Serialize(CArchive& archive);
    void SerializeWithVersion(CArchive& archive, int ownerVersion);

    // Takes references, symbols, prices, fonts and texture names by colour from another
    // palette (the lowest of its colours 0 .. otherColourCount - 1 with the same R, G, B), its
    // pack size and its kind.
    void CopyAttributesFrom(const C2Palette& other, int otherColourCount = kColours);
    // The lowest index j below otherColourCount whose colour in other equals own colour i; -1
    // when there is none.
    int FindColourIn(const C2Palette& other, int i, int otherColourCount = kColours) const;
    // A new, empty palette named after UI text 902.
    void Reset();

    // Reads a palette file: from the dialog's choice when showDialog is set, else from path.
    // All or nothing: a file that cannot be opened or is damaged leaves the palette as it was.
    PaletteFileResult Load(bool showDialog, const QString& path, PaletteFileDialog* dialog,
                           QString* error = nullptr);
    // Reads the palette file at path (no dialog).
    PaletteFileResult LoadFile(const QString& path, QString* error = nullptr);
    // Asks for a file in <programFolder>Palettes and writes the palette there under the
    // chosen file's name.
    PaletteFileResult SaveAs(const QString& programFolder, PaletteFileDialog& dialog,
                             QString* error = nullptr);
    // The question SaveAs asks: the file chosen, starting in <programFolder>Palettes; empty
    // when the dialog was cancelled.
    static QString AskSaveFile(const QString& programFolder, PaletteFileDialog& dialog);
    // Writes the palette to path, named after the file's name without folder and extension.
    // The file is written beside the target and renamed over it, so a failed write leaves the
    // previous file, and the palette's name, as they were.
    PaletteFileResult SaveToFile(const QString& path, QString* error = nullptr);

    static void DefaultSymbolFont(LogFontRecord& font);

    // Symbol images [set][division][colour]; built by BuildSymbolImages.
    CTileRaster& SymbolImage(int set, int division, int colour) {
        return symbolImages_[Slot(set, division, colour)];
    }
    const CTileRaster& SymbolImage(int set, int division, int colour) const {
        return symbolImages_[Slot(set, division, colour)];
    }

    // Rebuilds every symbol image of this (design) palette for tiles of s x s pixels. maskA
    // and maskB are the current pattern's cell masks (s x s, row 0 at the tile's bottom, 0
    // outside the tile's shape); tileColourCount bounds the tile palette's colours used for
    // the tile numbers. Returns false, with no image built, for s outside 1..kMaxTilePixels or
    // when memory for an image runs out.
    bool BuildSymbolImages(SymbolDisplay display, int colourCount, int s, PrintLabelMode mode,
                           const C2Palette& tilePalette, int tileColourCount, PavingPattern pattern,
                           const CTileRaster& maskA, const CTileRaster& maskB,
                           const SymbolPieceCounts& counts, SymbolTextRasteriser& rasteriser);
    // Exchanges the symbol images and their inks with another palette's.
    void SwapSymbolImages(C2Palette& other) {
        symbolImages_.swap(other.symbolImages_);
        symbolInks.swap(other.symbolInks);
    }
    // Draws the image of colour i, division d and set n at font height h; returns 1 when the
    // label fits the tile's shape, 0 when it does not, -1 when the image cannot be made.
    int RenderSymbol(SymbolTextRasteriser& rasteriser, int i, int h, int d0, int division,
                     SymbolDisplay display, int s, PrintLabelMode mode,
                     const C2Palette& tilePalette, int tileColourCount, const CTileRaster& maskA,
                     const CTileRaster& maskB, PavingPattern pattern, int set,
                     CTileRaster& scratch);

  private:
    static int Slot(int set, int division, int colour) {
        return (set * kTileDivisionCount + division) * kColours + colour;
    }
    void FreeSymbolImages();

    std::vector<CTileRaster> symbolImages_;
};
