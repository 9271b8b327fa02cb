// The document file (.pv2): the fields in the order the file holds them, their version gates,
// and the check a read file must pass before the document takes it. The raster record (the
// undo copy) and the palette record (the design palette) are read and written by their own
// classes with the file's version.
#pragma once

#include "document/document_records.h"
#include "model/raster/tile_raster.h"
#include "platform/archive.h"

#include <QString>

#include <cstdint>

class C2Palette;

// Versions at which fields appeared: the pattern and the grid settings, then the zoom, then the
// customer's details and the order marker.
constexpr int kFileVersionPattern = 20;
constexpr int kFileVersionZoom = 22;
constexpr int kFileVersionCustomer = 23;

// The scalar fields of a document file, by their members' names.
struct DocumentFileFields {
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t designColourCount = 1;
    int32_t carplaquex = 12;
    int32_t carplaquey = 12;
    int32_t jointsShown = 1;
    int32_t platesShown = 0;
    int32_t taillecar = 2500;
    int32_t intercar = 160;
    int32_t coljoint = 1;
    int32_t colfond = 0;
    int32_t filet = 1;
    int32_t impression = 0;
    int32_t unites = 0;
    int32_t format = 0;
    int32_t direction = 0;
    int32_t decalage = 0;
    int32_t regles = 1;
    QString money;
    QString palettefile;
    int32_t version = 23;
    BitmapInfoHeader header;
    BlendSettings blend;
    int32_t pavingPattern = 0;
    int32_t numerosgrille = 1;
    int32_t grillescouleur = 0;
    int32_t zoom = 2;
    CustomerInfo customer;
    int32_t orderMarker = 0;
};

// Writes every field at the version in `fields`, with the raster and palette records.
void WriteDocumentFields(CArchive& archive, const DocumentFileFields& fields, CTileRaster& raster,
                         C2Palette& palette);
// Reads the fields into `fields`, `raster` and `palette`; fields the file's version lacks keep
// what they held. Throws ArchiveError on a short or malformed file, and DesignNotHeld, before
// the tiles are read, when the design is larger than the program holds.
void ReadDocumentFields(CArchive& archive, DocumentFileFields& fields, CTileRaster& raster,
                        C2Palette& palette);
// Tiles per side of a raster record at a file version: 2 below 20, 3 at 20, 4 from 21.
int RecordSizeOfVersion(int version);

// A sound document file whose design the program cannot hold: larger than its limits
// (document_limits.h), or too large for the memory left. Reading stops before the document
// takes anything.
class DesignNotHeld : public ArchiveError {
  public:
    enum class Reason { TooLarge, NoMemory };
    explicit DesignNotHeld(Reason why)
        : ArchiveError(why == Reason::TooLarge ? "the design is larger than the program holds"
                                               : "not enough memory for the design"),
          reason(why) {}
    Reason reason;
};

// Makes the working design (4 x 4 cells a tile) from the tiles read: `cells` holds records of
// `recordSize` cells a side, whole tiles only. Records of 2 or 3 are converted; `cells` keeps
// them, in a buffer with room for the design in 4 x 4 records, so that it can become the undo
// copy without asking for memory. False, with `cells` as it was, when a raster cannot be made.
bool MakeWorkingDesign(CTileRaster& cells, int recordSize, CTileRaster& design);
// What MakeWorkingDesign gives, with `cells` then as the undo copy, made without a second
// raster where it can: records of 4 become the working design as they were read, and `undo`
// gets a copy of them, in the buffer it owns when that is large enough; older records are
// converted as MakeWorkingDesign does and become `undo`. False, with `cells` and `undo` as
// they were, when a raster cannot be made.
bool MakeOpenedDesign(CTileRaster& cells, int recordSize, CTileRaster& undo, CTileRaster& design);
// Whether a read file describes a design the program can draw: sizes of at least one tile
// that match the raster, a raster with cells, a zoom of at least 1 and a known paving pattern.
// Empty when sane, else the reason. Values that are only out of range where they are used
// (plate sizes, the number of blend steps) are no reason.
QString CheckDocumentFields(const DocumentFileFields& fields, const CTileRaster& raster);
