/*
 * Reads and writes the palette stream that is shared by .pal files and the document. When storing,
 * Serialize writes the fields straight from the palette. When loading, it fills a PaletteRecord
 * copy and assigns it only after the last field, so a throw leaves the palette untouched.
 * ownerVersion, set through SerializeWithVersion, decides which tail fields a stream carries.
 * LoadFile and SaveToFile wrap this for files and turn archive errors into error text; a save goes
 * through AtomicFile and counts only once Commit succeeds.
 */
#include "model/palette/palette.h"

#include "model/text/text_table.h"
#include "platform/archive.h"
#include "platform/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringView>

#include <algorithm>

namespace {

constexpr int kPaletteFileFilterText = 550;
constexpr int kDefaultPaletteNameText = 902;

void SetError(QString* error, const QString& text) {
    if (error) *error = text;
}

}  // namespace

PaletteKind KindForName(const QString& name, PaletteKind current) {
    using namespace BuiltInPaletteNames;
    const QStringView n(name);
    // The built-in names must match the whole name exactly and with the same case.
    if (n == QStringView(kN1) || n == QStringView(kN2)) return PaletteKind::Textured25;
    if (n == QStringView(kN3) || n == QStringView(kN4)) return PaletteKind::Textured10;
    if (n == QStringView(kN5)) return PaletteKind::Textured1;
    // N6 inside the name ties it to the range; a name that starts with N6 keeps its kind,
    // wherever else N6 occurs in it.
    const QStringView n6(kN6);
    // indexOf starts at position 1, so only a kN6 after the first character counts: for "Red"
    // followed by kN6 it is found at 3 and gives Textured1, while a name that starts with kN6
    // falls through to current.
    if (!n.startsWith(n6) && n.indexOf(n6, 1, Qt::CaseSensitive) > 0) return PaletteKind::Textured1;
    return current;
}

void WriteLogFontRecord(CArchive& ar, const LogFontRecord& font) {
    ar.WriteInt32(font.lfHeight);
    ar.WriteInt32(font.lfWidth);
    ar.WriteInt32(font.lfEscapement);
    ar.WriteInt32(font.lfOrientation);
    ar.WriteInt32(font.lfWeight);
    // The record is 5 int32 fields (20 bytes), 8 single bytes, then the face name as 2 bytes per
    // unit, low byte first, matching the offsets ReadLogFontRecord decodes.
    const uint8_t bytes[8] = {font.lfItalic,  font.lfUnderline,     font.lfStrikeOut,
                              font.lfCharSet, font.lfOutPrecision,  font.lfClipPrecision,
                              font.lfQuality, font.lfPitchAndFamily};
    ar.WriteBytes(bytes, 8);
    uint8_t face[2 * LogFontRecord::kFaceNameLength];
    for (int k = 0; k < LogFontRecord::kFaceNameLength; ++k) {
        face[2 * k] = uint8_t(font.lfFaceName[k]);
        face[2 * k + 1] = uint8_t(font.lfFaceName[k] >> 8);
    }
    ar.WriteBytes(face, sizeof face);
}

LogFontRecord ReadLogFontRecord(CArchive& ar) {
    // The whole record is read as one block and decoded by offset: ints at 0 to 16, little-endian,
    // bytes at 20 to 27, and the face name from 28.
    uint8_t b[LogFontRecord::kStoredSize];
    ar.ReadBytes(b, sizeof b);
    auto int32At = [&](int at) {
        return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                       uint32_t(b[at + 3]) << 24);
    };
    LogFontRecord font;
    font.lfHeight = int32At(0);
    font.lfWidth = int32At(4);
    font.lfEscapement = int32At(8);
    font.lfOrientation = int32At(12);
    font.lfWeight = int32At(16);
    font.lfItalic = b[20];
    font.lfUnderline = b[21];
    font.lfStrikeOut = b[22];
    font.lfCharSet = b[23];
    font.lfOutPrecision = b[24];
    font.lfClipPrecision = b[25];
    font.lfQuality = b[26];
    font.lfPitchAndFamily = b[27];
    for (int k = 0; k < LogFontRecord::kFaceNameLength; ++k) {
        font.lfFaceName[k] = char16_t(b[28 + 2 * k] | b[29 + 2 * k] << 8);
    }
    font.lfFaceName[LogFontRecord::kFaceNameLength - 1] = 0;
    return font;
}

// The flat vector holds sets × divisions × colours rasters, the index range Slot maps into.
C2Palette::C2Palette() : symbolImages_(size_t(kSymbolSets) * kTileDivisionCount * kColours) {
    symbolInks.fill(kSymbolInkDefault);
    for (LogFontRecord& font : symbolFonts) DefaultSymbolFont(font);
}

void C2Palette::DefaultSymbolFont(LogFontRecord& font) {
    font = LogFontRecord{};
    font.lfHeight = -14;
    font.lfWeight = 400;
    font.lfCharSet = 1;            // default character set
    font.lfOutPrecision = 3;       // stroke precision
    font.lfClipPrecision = 2;      // stroke clipping
    font.lfQuality = 1;            // draft quality
    font.lfPitchAndFamily = 0x22;  // variable pitch, sans serif
    font.SetFaceName(QStringLiteral("Arial Unicode MS"));
}

void C2Palette::SerializeWithVersion(CArchive& ar, int version) {
    const int32_t previous = ownerVersion;
    ownerVersion = version;
    try {
        Serialize(ar);
    } catch (...) {
        // Only a failed read puts ownerVersion back, matching Serialize, which leaves a palette
        // unchanged when its read fails.
        if (ar.IsLoading()) ownerVersion = previous;
        throw;
    }
}

void C2Palette::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Storing always writes schema 12, so a palette read back with owner version 20 or more
        // also reads the kind and texture names.
        schemaVersion = 12;
        ar << name << secondName << unitsPerPack << tileSize << jointWidth;
        for (int i = 0; i < kColours; ++i) {
            const PaletteEntry& c = colours[i];
            const uint8_t rgb[4] = {c.red, c.green, c.blue, c.reserved};
            ar.WriteBytes(rgb, 4);
            ar << references[i] << symbols[i] << prices[i];
        }
        ar << schemaVersion;
        for (const LogFontRecord& font : symbolFonts) WriteLogFontRecord(ar, font);
        // The kind rule changes this palette's own kind as well as the stored value.
        kind = KindForName(name, kind);
        ar << int32_t(kind);
        for (const QString& texture : textureNames) ar << texture;
        return;
    }

    // Read into a copy and take it over only when the whole stream was read: fields that a
    // short stream does not carry keep their values.
    PaletteRecord loaded = *this;
    ar >> loaded.name >> loaded.secondName >> loaded.unitsPerPack >> loaded.tileSize >>
        loaded.jointWidth;
    for (int i = 0; i < kColours; ++i) {
        uint8_t rgb[4];
        ar.ReadBytes(rgb, 4);
        loaded.colours[i] = PaletteEntry{rgb[0], rgb[1], rgb[2], rgb[3]};
        ar >> loaded.references[i] >> loaded.symbols[i] >> loaded.prices[i];
    }
    // Kind and textures are reset before the version check, so a stream without them (owner
    // version below 20 or schema below 11) gives a Custom palette with no textures and keeps none
    // from the previous palette.
    loaded.kind = PaletteKind::Custom;
    for (QString& texture : loaded.textureNames) texture.clear();
    // Streams of owner version below 20 end after the colours: the schema is taken as 9, and the
    // fonts keep the values the copy already had.
    if (ownerVersion < 20) {
        loaded.schemaVersion = 9;
    } else {
        ar >> loaded.schemaVersion;
        ar.RequireBytes(kColours, LogFontRecord::kStoredSize);
        for (LogFontRecord& font : loaded.symbolFonts) font = ReadLogFontRecord(ar);
        if (loaded.schemaVersion >= 11) {
            const int32_t storedKind = ar.ReadInt32();
            // The range check relies on the enum order, with Custom lowest and Textured1 highest.
            if (storedKind < int32_t(PaletteKind::Custom) ||
                storedKind > int32_t(PaletteKind::Textured1)) {
                throw ArchiveError("a palette in the file has an unknown kind: it is damaged");
            }
            loaded.kind = PaletteKind(storedKind);
            for (QString& texture : loaded.textureNames) ar >> texture;
        }
    }
    // Applied after the stored kind, so a built-in name overrides whatever kind the file stored.
    loaded.kind = KindForName(loaded.name, loaded.kind);
    // Only the PaletteRecord part is assigned: ownerVersion, symbolInks and the symbol images stay
    // as they were.
    static_cast<PaletteRecord&>(*this) = std::move(loaded);
}

int C2Palette::FindColourIn(const C2Palette& other, int i, int otherColourCount) const {
    if (i < 0 || i >= kColours) return -1;
    // The count is clamped, so a negative count finds nothing and one above 256 searches all 256.
    // If colours 5 and 9 of other both match, the result is 5.
    const int n = std::clamp(otherColourCount, 0, kColours);
    for (int j = 0; j < n; ++j) {
        if (other.colours[j].SameColour(colours[i])) return j;
    }
    return -1;
}

void C2Palette::CopyAttributesFrom(const C2Palette& other, int otherColourCount) {
    unitsPerPack = other.unitsPerPack;
    // The kind is taken before the loop, so the texture test below sees the other palette's kind.
    kind = other.kind;
    for (int i = 0; i < kColours; ++i) {
        const int j = FindColourIn(other, i, otherColourCount);
        if (j < 0) {
            references[i].clear();
            symbols[i].clear();
            textureNames[i].clear();
            prices[i] = 0;
            DefaultSymbolFont(symbolFonts[i]);
            continue;
        }
        references[i] = other.references[j];
        symbols[i] = other.symbols[j];
        textureNames[i] =
            int(kind) >= int(PaletteKind::Textured25) ? other.references[j] : other.textureNames[j];
        prices[i] = other.prices[j];
        symbolFonts[i] = other.symbolFonts[j];
    }
}

// Kind, schemaVersion, symbolInks and the symbol images are not touched here, so callers set the
// kind themselves.
void C2Palette::Reset() {
    name = LoadText(kDefaultPaletteNameText);
    secondName = name;
    unitsPerPack = 330;
    tileSize = 2500;
    jointWidth = 160;
    colours.fill(PaletteEntry{});
    for (int i = 0; i < kColours; ++i) {
        references[i].clear();
        symbols[i].clear();
        textureNames[i].clear();
        prices[i] = 0;
        DefaultSymbolFont(symbolFonts[i]);
    }
}

PaletteFileResult C2Palette::Load(bool showDialog, const QString& path, PaletteFileDialog* dialog,
                                  QString* error) {
    QString chosen = path;
    if (showDialog) {
        // With no dialog to ask, the result is Cancelled, not Failed.
        if (!dialog) return PaletteFileResult::Cancelled;
        chosen =
            dialog->Ask(PaletteFileRequest{false, QStringLiteral("pal"), QStringLiteral("*.pal"),
                                           LoadText(kPaletteFileFilterText)});
        if (chosen.isEmpty()) return PaletteFileResult::Cancelled;
    }
    return LoadFile(chosen, error);
}

PaletteFileResult C2Palette::LoadFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
        return PaletteFileResult::Failed;
    }
    DeviceSource source(file);
    CArchive ar(source);
    try {
        // Files are read as if held by a document of version 23, so the schema, the fonts and,
        // from schema 11, the kind and textures are all expected.
        SerializeWithVersion(ar, kPaletteFileOwnerVersion);
    } catch (const ArchiveError& e) {
        SetError(error, QStringLiteral("%1: %2").arg(path, QString::fromStdString(e.what())));
        return PaletteFileResult::Failed;
    }
    return PaletteFileResult::Done;
}

QString C2Palette::AskSaveFile(const QString& programFolder, PaletteFileDialog& dialog) {
    return dialog.Ask(PaletteFileRequest{true, QStringLiteral("pal"),
                                         programFolder + QStringLiteral("Palettes/*.pal"),
                                         LoadText(kPaletteFileFilterText)});
}

PaletteFileResult C2Palette::SaveAs(const QString& programFolder, PaletteFileDialog& dialog,
                                    QString* error) {
    const QString chosen = AskSaveFile(programFolder, dialog);
    if (chosen.isEmpty()) return PaletteFileResult::Cancelled;
    return SaveToFile(chosen, error);
}

PaletteFileResult C2Palette::SaveToFile(const QString& path, QString* error) {
    // The stream is written with the new name (so the kind rule sees it); the palette takes
    // the name and kind only once the file is in place.
    const QString previousName = name;
    const PaletteKind previousKind = kind;
    const int32_t previousSchema = schemaVersion;
    auto restore = [&] {
        name = previousName;
        kind = previousKind;
        schemaVersion = previousSchema;
    };
    // The base name drops the folder and only the last suffix, so "Palettes/Blue.mat.pal" gives
    // "Blue.mat".
    name = QFileInfo(path).completeBaseName();

    AtomicFile file(path);
    if (!file.Open()) {
        restore();
        SetError(error, QStringLiteral("cannot create %1: %2").arg(path, file.ErrorString()));
        return PaletteFileResult::Failed;
    }
    try {
        DeviceSink sink(file.Device());
        CArchive ar(sink);
        Serialize(ar);
        // Flush comes before Commit so every buffered byte is on the device before the file
        // replaces the target.
        ar.Flush();
    } catch (const ArchiveError& e) {
        restore();
        SetError(error, QStringLiteral("%1: %2").arg(path, QString::fromStdString(e.what())));
        return PaletteFileResult::Failed;
    }
    // Each failure path calls restore, which also undoes the schemaVersion that Serialize set to
    // 12. On success the new name, kind and schema stay.
    if (!file.Commit()) {
        restore();
        SetError(error, QStringLiteral("cannot write %1: %2").arg(path, file.ErrorString()));
        return PaletteFileResult::Failed;
    }
    return PaletteFileResult::Done;
}

void C2Palette::FreeSymbolImages() {
    // Each raster is freed but the vector keeps its size, so the indices Slot gives stay valid.
    for (CTileRaster& image : symbolImages_) image.Free();
}
