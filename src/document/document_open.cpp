// Opening a design: a document file, an older document (an indexed-colour bitmap of tile
// records) or a picture, one whole tile per pixel. Each kind is read whole before the
// document takes anything, so a failure leaves the open design, its undo copy, its palettes
// and its name as they were.
#include "document/document_file.h"
#include "document/document_limits.h"
#include "document/document_names.h"
#include "document/pavelor_doc.h"
#include "document/picture_import.h"
#include "document/write_failure.h"
#include "model/patterns/pattern_edges.h"
#include "model/text/text_table.h"
#include "platform/imaging/imaging.h"

#include <QFile>

#include <cstring>

namespace {

constexpr int kTextCannotReadOlderDocument = 2270;
constexpr int kTextNoMemory = 2450;
constexpr int kTextImportingPicture = 2570;
constexpr int kTextOpeningDesign = 3560;
// A document file's progress: its bytes read, then the common end.
constexpr int kOpenReadSteps = 16;
constexpr int kOpenSteps = kOpenReadSteps + 2;
// Reading, quantising, building the tiles, then the common end.
constexpr int kImportSteps = 4;
// The record size of the older documents: they are read with the tile records of the
// program's own version, whatever document was open before.
constexpr int kOlderDocumentRecordSize = 4;

QString FailureMessage(int textId, const QString& filePath) {
    return WithFileName(LoadText(textId), filePath);
}

}  // namespace

bool CPavelorDoc::OnOpenDocument(const QString& filePath) {
    WaitCursor wait(Window());
    bool opened = false;
    switch (KindOfOpenedFile(filePath)) {
        case OpenedFileKind::Document: {
            ProgressSteps progress(Window(), LoadText(kTextOpeningDesign), kOpenSteps);
            if (!ReadDocumentFile(filePath, &progress, kOpenReadSteps)) {
                RefreshViews();
                return false;
            }
            progress.StepTo(kOpenReadSteps);
            // Reading made both rasters: the undo copy and the working design.
            documentName = path = filePath;
            nameNeedsConfirming = 0;
            FinishOpen();
            progress.End();
            opened = true;
            break;
        }
        case OpenedFileKind::OlderDocument:
            opened = OpenOlderDocument(filePath);
            break;
        case OpenedFileKind::Picture:
            opened = ImportPicture(filePath);
            break;
    }
    // The file read is what the design is known by: its title, the report and the pages
    // name it, and what the files written beside the design never replace.
    if (opened) {
        openedFile = filePath;
        TakePathName(filePath);
    }
    return opened;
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
        Window().MessageBox(FailureMessage(kTextCannotReadOlderDocument, filePath),
                            MessageKind::Notice);
        return false;
    }
    CTileRaster design;
    if (!MakeOpenedDesign(cells, record, undoRaster, design)) {
        Window().MessageBox(FailureMessage(kTextNoMemory, filePath), MessageKind::Notice);
        return false;
    }
    symbolImagesStale = 1;
    settings.affichage = 0;
    header.biWidth /= record;
    header.biHeight /= record;
    header.biSizeImage = uint32_t(header.biWidth) * uint32_t(header.biHeight);
    imageHeader = header;
    designPalette.colours = colours;
    designRaster = std::move(design);
    documentName = path = DesignNameOfPath(filePath);
    nameNeedsConfirming = 1;
    FinishOpen();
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
        progress.End();  // the message must not wait behind the progress
        Window().MessageBox(PictureImportFailure(filePath, picture), MessageKind::Notice);
        return false;
    }
    std::memcpy(indexRaster.data, indexed.indices.data(), indexed.indices.size());
    tiles.BuildFromIndexRaster(indexRaster);
    indexRaster.Free();
    CTileRaster design;
    if (!MakeOpenedDesign(tiles, 4, undoRaster, design)) {
        progress.End();
        Window().MessageBox(FailureMessage(kTextNoMemory, filePath), MessageKind::Notice);
        return false;
    }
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
    designRaster = std::move(design);
    documentName = path = DesignNameOfPath(filePath);
    nameNeedsConfirming = 1;
    FinishOpen();
    return true;
}

void CPavelorDoc::FinishOpen(int recordSize) {
    CTileRaster design;
    MakeWorkingDesign(undoRaster, recordSize, design);
    designRaster = std::move(design);
    FinishOpen();
}

void CPavelorDoc::FinishOpen() {
    FreeTextures();
    undo.blendPending = 0;
    columns = designRaster.width / 4;
    rows = designRaster.height / 4;
    // The last design's pending change belongs to it alone.
    undo.imageChanged = undo.editChanged = undo.sizeChanged = undo.paletteChanged = 0;
    undo.paletteButtonChanged = 0;
    SetUndoNone();
    // Older records become the design's own: the undo copy has the room for them.
    if (undoRaster.width != 4 * columns || undoRaster.height != 4 * rows)
        undoRaster.Create(0, 4 * columns, 4 * rows);
    designRaster.CopyBlockTo(undoRaster, 4 * columns, 4 * rows);
    CompactDesignPalette();
    needsSaving = 0;

    const bool paletteRead = LoadTilePalette(false, false, settings.palettefile) != 0;
    // A document file's colour choice was made among the colours of the palette it names; one
    // kept from the last design goes when this design's palette has other colours.
    if (choiceFromFile_)
        choiceColours =
            paletteRead ? std::optional(TileColoursOf(tilePalette, tileColourCount)) : std::nullopt;
    else
        KeepColourChoiceWithItsPalette();
    choiceFromFile_ = false;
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
    // Counted and prepared here, within the open's wait, rather than by the first drawing of
    // the design.
    ComputeStatistics();
    Window().PrepareViews();
    RefreshViewsKeepingCounts();
}
