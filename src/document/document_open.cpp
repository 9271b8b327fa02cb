// Opening a design: a document file, an older document (an indexed-colour bitmap of tile
// records) or a picture, one whole tile per pixel. Each kind is read whole before the
// document takes anything, so a failure leaves the open design, its undo copy, its palettes
// and its name as they were.
#include "document/document_file.h"
#include "document/document_limits.h"
#include "document/document_names.h"
#include "document/pavelor_doc.h"
#include "document/picture_import.h"
#include "model/pattern_edges.h"
#include "model/text_table.h"
#include "platform/imaging/imaging.h"

#include <QFile>

#include <cstring>

namespace {

constexpr int kTextCannotReadOlderDocument = 2270;
constexpr int kTextImportingPicture = 2570;
// Reading, quantising, building the tiles, then the common end.
constexpr int kImportSteps = 4;
// The record size of the older documents: they are read with the tile records of the
// program's own version, whatever document was open before.
constexpr int kOlderDocumentRecordSize = 4;

QString FailureMessage(int textId, const QString& filePath) {
    return QStringLiteral("%1 : %2").arg(LoadText(textId), filePath);
}

}  // namespace

bool CPavelorDoc::OnOpenDocument(const QString& filePath) {
    WaitCursor wait(Window());
    switch (KindOfOpenedFile(filePath)) {
        case OpenedFileKind::Document:
            if (!ReadDocumentFile(filePath)) {
                RefreshViews();
                return false;
            }
            documentName = path = filePath;
            nameNeedsConfirming = 0;
            FinishOpen(RecordSizeOfVersion(fileVersion));
            return true;
        case OpenedFileKind::OlderDocument:
            return OpenOlderDocument(filePath);
        case OpenedFileKind::Picture:
            break;
    }
    return ImportPicture(filePath);
}

bool CPavelorDoc::OpenOlderDocument(const QString& filePath) {
    QFile file(filePath);
    BitmapInfoHeader header = imageHeader;
    CTileRaster cells;
    PaletteTable colours = designPalette.colours;
    const int record = kOlderDocumentRecordSize;
    const bool read = file.open(QIODevice::ReadOnly) &&
                      ReadIndexedBitmap(file, header, cells, colours) == 1 && cells.data &&
                      cells.width % record == 0 && cells.height % record == 0 &&
                      DesignSizeAllowed(cells.width / record, cells.height / record);
    if (!read) {
        Window().MessageBox(FailureMessage(kTextCannotReadOlderDocument, filePath));
        return false;
    }
    symbolImagesStale = 1;
    settings.affichage = 0;
    header.biWidth /= record;
    header.biHeight /= record;
    header.biSizeImage = uint32_t(header.biWidth) * uint32_t(header.biHeight);
    imageHeader = header;
    designPalette.colours = colours;
    undoRaster = std::move(cells);
    documentName = path = DesignNameOfPath(filePath);
    nameNeedsConfirming = 1;
    FinishOpen(record);
    return true;
}

bool CPavelorDoc::ImportPicture(const QString& filePath) {
    ProgressSteps progress(Window(), LoadText(kTextImportingPicture), kImportSteps);
    PictureReadResult picture = ReadPictureFile(filePath, ImportPictureLimits());
    progress.Step();
    const int w = picture.image.width;
    const int h = picture.image.height;
    CTileRaster indexRaster;
    CTileRaster tiles;
    IndexedPicture indexed;
    if (picture.Ok() && !DesignSizeAllowed(w, h)) picture.error = PictureError::TooLarge;
    bool read = picture.Ok();
    if (read) {
        // A picture of 256 colours or fewer keeps them exactly; one of more is quantised.
        indexed = QuantisePicture(picture.image.View(), 256);
        progress.Step();
        read = indexed.width == w && indexed.height == h && indexRaster.Create(0, w, h) &&
               tiles.Create(0, 4 * w, 4 * h);
        if (!read) picture.error = PictureError::TooLarge;  // no memory for the design
    }
    if (!read) {
        Window().MessageBox(PictureImportFailure(filePath, picture));
        return false;
    }
    std::memcpy(indexRaster.data, indexed.indices.data(), indexed.indices.size());
    tiles.BuildFromIndexRaster(indexRaster);
    progress.Step();

    symbolImagesStale = 1;
    settings.affichage = 0;
    const DibHeaderFields dib = IndexedDibHeader(indexed);
    imageHeader.biWidth = w;
    imageHeader.biHeight = h;
    imageHeader.biSizeImage = uint32_t(w) * uint32_t(h);
    imageHeader.biBitCount = 8;
    imageHeader.biXPelsPerMeter = dib.biXPelsPerMeter;
    imageHeader.biYPelsPerMeter = dib.biYPelsPerMeter;
    imageHeader.biClrImportant = dib.biClrImportant;
    imageHeader.biClrUsed = dib.biClrUsed;
    imageHeader.biCompression = dib.biCompression;
    imageHeader.biPlanes = dib.biPlanes;
    imageHeader.biSize = dib.biSize;
    for (int i = 0; i < 256; ++i) {
        const RgbColour& c = indexed.palette[size_t(i)];
        designPalette.colours[size_t(i)] = PaletteEntry{c.red, c.green, c.blue, 0};
    }
    undoRaster = std::move(tiles);
    documentName = path = DesignNameOfPath(filePath);
    nameNeedsConfirming = 1;
    FinishOpen(4);
    return true;
}

void CPavelorDoc::FinishOpen(int recordSize) {
    FreeTextures();
    undo.blendPending = 0;
    columns = undoRaster.width / recordSize;
    rows = undoRaster.height / recordSize;
    CTileRaster design;
    design.Create(0, 4 * columns, 4 * rows);
    if (recordSize == 2 || recordSize == 3) {
        if (recordSize == 2)
            undoRaster.ConvertFrom2x2Records(design, columns, rows);
        else
            undoRaster.ConvertFrom3x3Records(design, columns, rows);
        undoRaster.Free();
        undoRaster.Create(0, 4 * columns, 4 * rows);
    } else {
        undoRaster.CopyBlockTo(design, 4 * columns, 4 * rows);
    }
    designRaster = std::move(design);
    // The last design's pending change belongs to it alone.
    undo.imageChanged = undo.editChanged = undo.sizeChanged = undo.paletteChanged = 0;
    undo.paletteButtonChanged = 0;
    SetUndoNone();
    designRaster.CopyBlockTo(undoRaster, 4 * columns, 4 * rows);
    CompactDesignPalette();
    needsSaving = 0;

    LoadTilePalette(false, false, settings.palettefile);
    Window().ResetViewOrigin();
    Window().RefreshDesignPaletteBar();
    platesUpToDate = 0;
    GeneratePlates();
    designPalette.CopyAttributesFrom(tilePalette);
    ClearEditTools();
    designLoaded = 1;
    symbolImagesStale = 1;
    if (paletteMenuPending) {
        BuildPaletteMenu();
        paletteMenuPending = 0;
    }
    RefreshViews();
}
