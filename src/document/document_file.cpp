#include "document/document_file.h"

#include "document/document_limits.h"
#include "document/pavelor_doc.h"
#include "document/unreadable_document.h"
#include "document/write_failure.h"
#include "model/palette/palette.h"
#include "model/raster/limits.h"
#include "model/text/string_table.h"
#include "model/text/text_table.h"
#include "platform/archive.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

namespace {

constexpr int kTextNoMemory = 2450;

void WriteHeader(CArchive& ar, const BitmapInfoHeader& h) {
    ar.WriteInt32(h.biWidth);
    ar.WriteInt32(h.biHeight);
    ar.WriteUInt32(h.biSizeImage);
    ar.WriteInt32(h.biXPelsPerMeter);
    ar.WriteInt32(h.biYPelsPerMeter);
    ar.WriteUInt16(h.biBitCount);
    ar.WriteUInt32(h.biClrImportant);
    ar.WriteUInt32(h.biClrUsed);
    ar.WriteUInt32(h.biCompression);
    ar.WriteUInt16(h.biPlanes);
    ar.WriteUInt32(h.biSize);
}

void ReadHeader(CArchive& ar, BitmapInfoHeader& h) {
    h.biWidth = ar.ReadInt32();
    h.biHeight = ar.ReadInt32();
    h.biSizeImage = ar.ReadUInt32();
    h.biXPelsPerMeter = ar.ReadInt32();
    h.biYPelsPerMeter = ar.ReadInt32();
    h.biBitCount = ar.ReadUInt16();
    h.biClrImportant = ar.ReadUInt32();
    h.biClrUsed = ar.ReadUInt32();
    h.biCompression = ar.ReadUInt32();
    h.biPlanes = ar.ReadUInt16();
    h.biSize = ar.ReadUInt32();
}

// One record per tile colour: selected, start, step, mode, then the percentages of the steps.
// The 55 296 bytes go through one block in the archive's byte order.
constexpr int kBlendRecordInts = 4 + BlendSettings::kMaxSteps;
constexpr size_t kBlendBytes = size_t(BlendSettings::kColours) * kBlendRecordInts * 4;

void PutInt(uint8_t* p, int32_t v) {
    const uint32_t u = uint32_t(v);
    p[0] = uint8_t(u);
    p[1] = uint8_t(u >> 8);
    p[2] = uint8_t(u >> 16);
    p[3] = uint8_t(u >> 24);
}

int32_t GetInt(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                   uint32_t(p[3]) << 24);
}

void WriteBlend(CArchive& ar, const BlendSettings& b) {
    std::vector<uint8_t> bytes(kBlendBytes);
    uint8_t* p = bytes.data();
    for (int c = 0; c < BlendSettings::kColours; ++c) {
        PutInt(p, b.selected[c]);
        PutInt(p + 4, b.start[c]);
        PutInt(p + 8, b.step[c]);
        PutInt(p + 12, b.mode[c]);
        p += 16;
        for (int s = 0; s < BlendSettings::kMaxSteps; ++s, p += 4) PutInt(p, b.percentages[s][c]);
    }
    ar.WriteBytes(bytes.data(), bytes.size());
    ar << b.steps << b.orientation << b.selectedCount;
}

void ReadBlend(CArchive& ar, BlendSettings& b) {
    std::vector<uint8_t> bytes(kBlendBytes);
    ar.ReadBytes(bytes.data(), bytes.size());
    const uint8_t* p = bytes.data();
    for (int c = 0; c < BlendSettings::kColours; ++c) {
        b.selected[c] = GetInt(p);
        b.start[c] = GetInt(p + 4);
        b.step[c] = GetInt(p + 8);
        b.mode[c] = GetInt(p + 12);
        p += 16;
        for (int s = 0; s < BlendSettings::kMaxSteps; ++s, p += 4) b.percentages[s][c] = GetInt(p);
    }
    ar >> b.steps >> b.orientation >> b.selectedCount;
}

// A source over an open file whose length is known when it is opened, so that the archive's
// questions about the bytes left need no call to the file system. The file is read in slices,
// each one told to `read` (bytes read so far, the file's length), for the progress.
class FileSource final : public ByteSource {
  public:
    FileSource(QIODevice& device, std::function<void(uint64_t, uint64_t)> read)
        : device_(device),
          length_(uint64_t(std::max<qint64>(0, device.size() - device.pos()))),
          left_(length_),
          read_(std::move(read)) {}
    size_t Read(uint8_t* bytes, size_t size) override {
        constexpr uint64_t kSlice = uint64_t(4) << 20;
        size_t done = 0;
        while (done < size && left_ > 0) {
            const qint64 want = qint64(std::min<uint64_t>({size - done, left_, kSlice}));
            const qint64 got = device_.read(reinterpret_cast<char*>(bytes + done), want);
            if (got <= 0) {
                left_ = 0;
                break;
            }
            done += size_t(got);
            left_ -= uint64_t(got);
            if (read_) read_(length_ - left_, length_);
        }
        return done;
    }
    uint64_t Remaining() const override { return left_; }

  private:
    QIODevice& device_;
    uint64_t length_;
    uint64_t left_;
    std::function<void(uint64_t, uint64_t)> read_;
};

QString FileErrorMessage(const QFile& file, const QString& path) {
    int id = kStringFileError;
    if (file.error() == QFileDevice::OpenError && !QFileInfo::exists(path))
        id = kStringFileNotFound;
    if (file.error() == QFileDevice::PermissionsError) id = kStringAccessDenied;
    return LoadText(id).arg(path);
}

}  // namespace

bool MakeWorkingDesign(CTileRaster& cells, int recordSize, CTileRaster& design) {
    const int columns = cells.width / recordSize;
    const int rows = cells.height / recordSize;
    CTileRaster made;
    if (!made.Create(0, 4 * columns, 4 * rows)) return false;
    if (recordSize == 2 || recordSize == 3) {
        // The older records keep their layout, in a buffer with room for the design's own
        // records (a raster keeps a buffer that is large enough): the undo copy takes them
        // later without asking for memory.
        CTileRaster roomy;
        if (!roomy.Create(0, 4 * columns, 4 * rows) ||
            !roomy.Create(cells.mode, cells.width, cells.height))
            return false;
        std::memcpy(roomy.data, cells.data, cells.ByteCount());
        if (recordSize == 2)
            roomy.ConvertFrom2x2Records(made, columns, rows);
        else
            roomy.ConvertFrom3x3Records(made, columns, rows);
        cells = std::move(roomy);
    } else {
        cells.CopyBlockTo(made, 4 * columns, 4 * rows);
    }
    design = std::move(made);
    return true;
}

bool MakeOpenedDesign(CTileRaster& cells, int recordSize, CTileRaster& undo, CTileRaster& design) {
    if (recordSize != 4) {
        CTileRaster made;
        if (!MakeWorkingDesign(cells, recordSize, made)) return false;
        undo = std::move(cells);
        design = std::move(made);
        return true;
    }
    // The undo copy's buffer serves again when it holds the design: its pages are mapped
    // already, where a new one would be touched for the first time.
    if (!undo.CanHold(0, cells.width, cells.height)) {
        CTileRaster room;
        if (!room.Create(0, cells.width, cells.height)) return false;
        undo = std::move(room);
    } else {
        undo.Create(0, cells.width, cells.height);
    }
    cells.CopyCellsTo(undo);
    design = std::move(cells);
    return true;
}

int RecordSizeOfVersion(int version) {
    if (version < kFileVersionPattern) return 2;
    if (version == kFileVersionPattern) return 3;
    return 4;
}

void WriteDocumentFields(CArchive& ar, const DocumentFileFields& f, CTileRaster& raster,
                         C2Palette& palette) {
    ar << f.columns << f.rows << f.designColourCount << f.carplaquex << f.carplaquey
       << f.jointsShown << f.platesShown << f.taillecar << f.intercar << f.coljoint << f.colfond
       << f.filet << f.impression << f.unites << f.format << f.direction << f.decalage << f.regles;
    ar << f.money << f.money << f.palettefile;
    ar << f.version;
    WriteHeader(ar, f.header);
    WriteBlend(ar, f.blend);
    if (f.version >= kFileVersionPattern)
        ar << f.pavingPattern << f.numerosgrille << f.grillescouleur;
    raster.Serialize(ar, f.version);
    palette.SerializeWithVersion(ar, f.version);
    if (f.version >= kFileVersionZoom) ar << f.zoom;
    if (f.version >= kFileVersionCustomer) {
        const CustomerInfo& c = f.customer;
        ar << c.name << c.firstName << c.address << c.postCode << c.city << c.country << c.telephone
           << c.email;
        ar << f.orderMarker;
    }
}

void ReadDocumentFields(CArchive& ar, DocumentFileFields& f, CTileRaster& raster,
                        C2Palette& palette) {
    ar >> f.columns >> f.rows >> f.designColourCount >> f.carplaquex >> f.carplaquey >>
        f.jointsShown >> f.platesShown >> f.taillecar >> f.intercar >> f.coljoint >> f.colfond >>
        f.filet >> f.impression >> f.unites >> f.format >> f.direction >> f.decalage >> f.regles;
    // The currency is stored twice; the second value is the one kept.
    ar >> f.money >> f.money >> f.palettefile;
    ar >> f.version;
    ReadHeader(ar, f.header);
    ReadBlend(ar, f.blend);
    if (f.version >= kFileVersionPattern)
        ar >> f.pavingPattern >> f.numerosgrille >> f.grillescouleur;
    // The size is known before the tiles: a design beyond the limits is refused before its
    // cells are read. (A size below one tile is a damaged file, which the check finds.)
    if (f.columns >= 1 && f.rows >= 1 && !DesignSizeAllowed(f.columns, f.rows))
        throw DesignNotHeld(DesignNotHeld::Reason::TooLarge);
    raster.Serialize(ar, f.version);
    palette.SerializeWithVersion(ar, f.version);
    if (f.version >= kFileVersionZoom) {
        ar >> f.zoom;
        f.zoom = std::min(f.zoom, kMaxTilePixels);
    }
    if (f.version >= kFileVersionCustomer) {
        CustomerInfo& c = f.customer;
        ar >> c.name >> c.firstName >> c.address >> c.postCode >> c.city >> c.country >>
            c.telephone >> c.email;
        ar >> f.orderMarker;
    }
}

QString CheckDocumentFields(const DocumentFileFields& f, const CTileRaster& raster) {
    const int record = RecordSizeOfVersion(f.version);
    if (f.columns < 1 || f.rows < 1) return QStringLiteral("the design has no tiles");
    if (raster.mode != 0 || !raster.data || int64_t(raster.width) != int64_t(record) * f.columns ||
        int64_t(raster.height) != int64_t(record) * f.rows)
        return QStringLiteral("the design's tiles do not match its size");
    if (f.zoom < 1) return QStringLiteral("the zoom is below 1");
    // Plate sizes and the number of blend steps are kept as the file holds them, whatever the
    // user typed when the design was made: they are brought into range where they are used.
    if (f.pavingPattern < 0 || f.pavingPattern >= kPavingPatternCount)
        return QStringLiteral("the paving pattern is unknown");
    return QString();
}

DocumentFileFields CPavelorDoc::FreshFileFields() const {
    // What a field that the file's version lacks takes: the user's settings and the program's
    // defaults, never the open design's values.
    DocumentFileFields f;
    f.numerosgrille = userSettings_.settings.numerosgrille;
    f.grillescouleur = userSettings_.settings.grillescouleur;
    f.pavingPattern = int(PavingPattern::Squares);
    f.zoom = settings.affichage == 1 || settings.affichage == 2 ? 20 : 2;
    return f;
}

void CPavelorDoc::TakeFileFields(DocumentFileFields& f, C2Palette& palette) {
    KeepUserChanges(userSettings_, CurrentSettingsRecord(),
                    loadedSettings_ ? &*loadedSettings_ : nullptr);
    columns = f.columns;
    rows = f.rows;
    designColourCount = f.designColourCount;
    settings.carplaquex = f.carplaquex;
    settings.carplaquey = f.carplaquey;
    jointsShown = f.jointsShown;
    platesShown = f.platesShown;
    settings.taillecar = f.taillecar;
    settings.intercar = f.intercar;
    settings.coljoint = f.coljoint;
    settings.colfond = f.colfond;
    settings.filet = f.filet;
    settings.impression = f.impression;
    settings.unites = f.unites;
    // cresol, which the file lacks, is the user's value in the file's units.
    DocumentSettings inFileUnits = userSettings_.settings;
    UnitSwitch noSwitch;
    SwitchUnits(inFileUnits, f.unites, noSwitch);
    settings.cresol = inFileUnits.cresol;
    unitSwitch_ = UnitSwitch{};
    settings.format = f.format;
    settings.direction = f.direction;
    settings.decalage = f.decalage;
    settings.regles = f.regles;
    settings.money = f.money;
    settings.palettefile = BarePaletteFileName(f.palettefile);
    fileVersion = f.version;
    imageHeader = f.header;
    blend = f.blend;
    choiceFromFile_ = true;
    pavingPattern = PavingPattern(f.pavingPattern);
    settings.numerosgrille = f.numerosgrille;
    settings.grillescouleur = f.grillescouleur;
    static_cast<PaletteRecord&>(designPalette) = std::move(static_cast<PaletteRecord&>(palette));
    designPalette.ownerVersion = palette.ownerVersion;
    zoom = f.zoom;
    customer = std::move(f.customer);
    orderMarker = f.orderMarker;
    // The file's joints, not the last design's zoom, say whether they are shown; but no joints
    // are drawn at a zoom of 2 or less, and a design saved at such a zoom has them off whatever
    // the user wanted: they count as hidden by the zoom and come back with a zoom that shows
    // them. (A file without a zoom is shown at 2 by this program, its joints as it says.)
    jointsHiddenByZoom = 0;
    if (zoom <= 2 && (jointsShown || f.version >= kFileVersionZoom)) {
        jointsShown = 0;
        jointsHiddenByZoom = 1;
    }
    loadedSettings_ = CurrentSettingsRecord();
    SetUnitNames();
    symbolImagesStale = 1;
}

void CPavelorDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        fileVersion = kDocumentFileVersion;
        DocumentFileFields f;
        f.columns = columns;
        f.rows = rows;
        f.designColourCount = designColourCount;
        f.carplaquex = settings.carplaquex;
        f.carplaquey = settings.carplaquey;
        f.jointsShown = jointsShown;
        f.platesShown = platesShown;
        f.taillecar = settings.taillecar;
        f.intercar = settings.intercar;
        f.coljoint = settings.coljoint;
        f.colfond = settings.colfond;
        f.filet = settings.filet;
        f.impression = settings.impression;
        f.unites = settings.unites;
        f.format = settings.format;
        f.direction = settings.direction;
        f.decalage = settings.decalage;
        f.regles = settings.regles;
        f.money = settings.money;
        f.palettefile = settings.palettefile;
        f.version = kDocumentFileVersion;
        f.header = imageHeader;
        f.blend = blend;
        f.pavingPattern = int(pavingPattern);
        f.numerosgrille = settings.numerosgrille;
        f.grillescouleur = settings.grillescouleur;
        f.zoom = zoom;
        f.customer = customer;
        f.orderMarker = orderMarker;
        WriteDocumentFields(ar, f, undoRaster, designPalette);
        return;
    }
    DocumentFileFields f = FreshFileFields();
    CTileRaster raster;
    C2Palette palette;
    ReadDocumentFields(ar, f, raster, palette);
    const QString fault = CheckDocumentFields(f, raster);
    if (!fault.isEmpty())
        throw ArchiveError(("the document file is damaged: " + fault).toStdString());
    // The working design is made before anything is taken, so that a design too large for the
    // memory left changes nothing; nothing fails once the undo copy holds the tiles read.
    CTileRaster design;
    if (!MakeOpenedDesign(raster, RecordSizeOfVersion(f.version), undoRaster, design))
        throw DesignNotHeld(DesignNotHeld::Reason::NoMemory);
    TakeFileFields(f, palette);
    designRaster = std::move(design);
}

bool CPavelorDoc::ReadDocumentFile(const QString& filePath, ProgressSteps* progress,
                                   int readSteps) {
    // A failure's message comes once the progress has gone.
    const auto endProgress = [progress] {
        if (progress) progress->End();
    };
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        endProgress();
        Window().MessageBox(FileErrorMessage(file, filePath), MessageKind::Notice);
        return false;
    }
    const QString failed = WithFileName(LoadText(kStringOpenFailed), filePath);
    bool read = false;
    if (file.size() > 0) {
        try {
            FileSource source(file, [progress, readSteps](uint64_t done, uint64_t length) {
                if (progress) progress->StepTo(int(uint64_t(readSteps) * done / length));
            });
            CArchive archive(source);
            Serialize(archive);
            read = true;
        } catch (const DesignNotHeld& refused) {
            const QString why = refused.reason == DesignNotHeld::Reason::TooLarge
                                    ? DesignSizeLimitsText()
                                    : LoadText(kTextNoMemory);
            endProgress();
            Window().MessageBox(failed + QStringLiteral("\n") + why, MessageKind::Notice);
            return false;
        } catch (const ArchiveError&) {
        }
    }
    // The second line says why: empty, not a design file, of a newer version, or damaged.
    if (!read) {
        endProgress();
        Window().MessageBox(failed + QStringLiteral("\n") + UnreadableDocumentReason(filePath),
                            MessageKind::Notice);
    }
    return read;
}
