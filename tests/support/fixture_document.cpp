/*
 * Builds document files field by field for tests. DocumentWriter appends each field's bytes and
 * records, under a name, the offset where that field ends, so a test can find a field and cut or
 * change it. BuildDocument writes the fields in a fixed order, and the version decides which of
 * them appear and how large the raster is. DistinctDocumentLayout gives nearly every field a
 * different value, so a field read from the wrong place shows up. WriteDocumentWithHollowCells
 * reuses BuildDocument, patches the raster's sizes in place and writes the file with a gap where
 * the cells go.
 */
#include "support/fixture_document.h"

#include <QFile>

namespace {

// Low byte first.
QByteArray UInt16Bytes(uint16_t value) {
    QByteArray out;
    out.append(char(uint8_t(value)));
    out.append(char(uint8_t(value >> 8)));
    return out;
}

class DocumentWriter {
  public:
    void Field(const char* name, const QByteArray& bytes) {
        built_.bytes += bytes;
        // Only end offsets are kept; a field starts at its end minus its length, or at the
        // previous field's end.
        built_.fieldEnds.push_back({name, int(built_.bytes.size())});
    }
    void Int(const char* name, int32_t value) { Field(name, Int32Bytes(value)); }
    void Short(const char* name, uint16_t value) { Field(name, UInt16Bytes(value)); }
    void String(const char* name, const QString& text) { Field(name, ArchiveStringBytes(text)); }
    // Moves the built document out; the writer is done after this.
    BuiltDocument Take() { return std::move(built_); }

  private:
    BuiltDocument built_;
};

}  // namespace

int FixtureRecordSize(int version) {
    // Versions below 20 give 2, version 20 gives 3, and later versions give 4; the raster is this
    // many units per tile in each direction.
    return version < 20 ? 2 : version == 20 ? 3 : 4;
}

std::vector<uint8_t> FixtureRasterCells(const DocumentFileLayout& spec) {
    // Explicit cells are used as given, even if they do not match the raster's size.
    if (!spec.cells.empty()) return spec.cells;
    const int record = FixtureRecordSize(spec.version);
    const int width = spec.rasterWidth >= 0 ? spec.rasterWidth : record * spec.columns;
    const int height = spec.rasterHeight >= 0 ? spec.rasterHeight : record * spec.rows;
    // Mode 1 takes 3 bytes per cell, and any other mode takes 1.
    const int bytesPerCell = spec.rasterMode == 1 ? 3 : 1;
    // A negative width or height gives no cells; version 20 with 5 columns and 3 rows gives 15 × 9
    // = 135 cells.
    const int64_t count = width < 0 || height < 0 ? 0 : int64_t(width) * height;
    std::vector<uint8_t> cells(size_t(count) * bytesPerCell);
    // The pattern seed + 7i wraps at 256, so the cells differ from their neighbours and from an
    // all-zero run.
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = uint8_t(spec.cellSeed + 7 * i);
    return cells;
}

// Values are chosen to differ from each other and from defaults, so a swapped or skipped field is
// seen in the result.
DocumentFileLayout DistinctDocumentLayout(int version) {
    DocumentFileLayout s;
    s.version = version;
    s.columns = 5;
    s.rows = 3;
    s.designColourCount = 4;
    s.carplaquex = 10;
    s.carplaquey = 11;
    s.jointsShown = 0;
    s.platesShown = 1;
    s.taillecar = 2400;
    s.intercar = 170;
    s.coljoint = 3;
    s.colfond = 2;
    s.filet = 0;
    s.impression = 2;
    s.unites = 1;
    s.format = 5;
    s.direction = 6;
    s.decalage = 7;
    s.regles = 9;
    s.money = QStringLiteral("Francs");
    s.secondMoney = QStringLiteral("Livres");
    s.palettefile = QStringLiteral("Verre-Mosaique.pal");
    s.biWidth = 101;
    s.biHeight = 102;
    s.biSizeImage = 103;
    s.biXPelsPerMeter = 104;
    s.biYPelsPerMeter = 105;
    s.biBitCount = 106;
    s.biClrImportant = 107;
    s.biClrUsed = 108;
    s.biCompression = 109;
    s.biPlanes = 110;
    s.biSize = 111;
    s.blendBase = 1000;
    s.blendSteps = 13;
    s.blendOrientation = 1;
    s.blendSelectedCount = 14;
    s.pavingPattern = 4;
    s.numerosgrille = 15;
    s.grillescouleur = 16;
    s.cellSeed = 17;
    s.palette.name = QStringLiteral("Essai distinct");
    s.palette.secondName = QStringLiteral("Second");
    s.palette.unitsPerPack = 18;
    s.palette.colours = {{200, 10, 20, 0, QStringLiteral("R-1"), QStringLiteral("A"), 2.5},
                         {30, 40, 50, 0, QStringLiteral("R-2"), QStringLiteral("B"), 3.25}};
    s.palette.kind = 2;
    s.palette.textureNames = {QStringLiteral("tex0"), QStringLiteral("tex1")};
    s.zoom = 19;
    s.customer = {QStringLiteral("Nom"),        QStringLiteral("Prenom"), QStringLiteral("1 rue"),
                  QStringLiteral("75001"),      QStringLiteral("Paris"),  QStringLiteral("France"),
                  QStringLiteral("0102030405"), QStringLiteral("a@b.fr")};
    s.orderMarker = 1966;
    return s;
}

BuiltDocument BuildDocument(const DocumentFileLayout& s) {
    DocumentWriter w;
    w.Int("columns", s.columns);
    w.Int("rows", s.rows);
    w.Int("design colour count", s.designColourCount);
    w.Int("carplaquex", s.carplaquex);
    w.Int("carplaquey", s.carplaquey);
    w.Int("joints shown", s.jointsShown);
    w.Int("plates shown", s.platesShown);
    w.Int("taillecar", s.taillecar);
    w.Int("intercar", s.intercar);
    w.Int("coljoint", s.coljoint);
    w.Int("colfond", s.colfond);
    w.Int("filet", s.filet);
    w.Int("impression", s.impression);
    w.Int("unites", s.unites);
    w.Int("format", s.format);
    w.Int("direction", s.direction);
    w.Int("decalage", s.decalage);
    w.Int("regles", s.regles);
    w.String("money", s.money);
    w.String("money again", s.secondMoney);
    w.String("palettefile", s.palettefile);
    w.Int("version", s.version);
    w.Int("biWidth", s.biWidth);
    w.Int("biHeight", s.biHeight);
    w.Int("biSizeImage", s.biSizeImage);
    w.Int("biXPelsPerMeter", s.biXPelsPerMeter);
    w.Int("biYPelsPerMeter", s.biYPelsPerMeter);
    w.Short("biBitCount", s.biBitCount);
    w.Int("biClrImportant", s.biClrImportant);
    w.Int("biClrUsed", s.biClrUsed);
    w.Int("biCompression", s.biCompression);
    w.Short("biPlanes", s.biPlanes);
    w.Int("biSize", s.biSize);
    // The 256 blend records hold 54 integers each, valued base + c × 54 + k so that no two are
    // equal; base 0 makes them all zero.
    for (int c = 0; c < 256; ++c) {
        QByteArray record;
        for (int k = 0; k < 54; ++k)
            record += Int32Bytes(s.blendBase == 0 ? 0 : s.blendBase + c * 54 + k);
        // The first and last records get their own names so that tests can find where the blend
        // block starts and ends.
        w.Field(c == 0     ? "first blend record"
                : c == 255 ? "last blend record"
                           : "blend record",
                record);
    }
    w.Int("blend steps", s.blendSteps);
    w.Int("blend orientation", s.blendOrientation);
    w.Int("blend selected count", s.blendSelectedCount);
    // The paving pattern and the two grid fields exist only from version 20.
    if (s.version >= 20) {
        w.Int("paving pattern", s.pavingPattern);
        w.Int("numerosgrille", s.numerosgrille);
        w.Int("grillescouleur", s.grillescouleur);
    }
    const int record = FixtureRecordSize(s.version);
    const int width = s.rasterWidth >= 0 ? s.rasterWidth : record * s.columns;
    const int height = s.rasterHeight >= 0 ? s.rasterHeight : record * s.rows;
    w.Int("raster mode", s.rasterMode);
    w.Int("raster width", width);
    w.Int("raster height", height);
    // The count is always the product of the sizes written just before it.
    w.Int("raster count", width * height);
    if (s.version >= 21) w.Int("raster allocated", s.rasterAllocated);
    // From version 21 the cells are stored only when the allocated flag is 1; earlier versions
    // always store them.
    if (s.version < 21 || s.rasterAllocated == 1) {
        const std::vector<uint8_t> cells = FixtureRasterCells(s);
        w.Field("raster cells",
                QByteArray(reinterpret_cast<const char*>(cells.data()), qsizetype(cells.size())));
    }
    // The palette record carries its fonts, kind and texture names from version 20.
    PaletteStreamLayout palette = s.palette;
    palette.withFonts = s.version >= 20;
    w.Field("palette record", BuildPaletteStream(palette));
    // Version 22 adds the zoom, and version 23 adds the eight customer strings and the order
    // marker after it.
    if (s.version >= 22) w.Int("zoom", s.zoom);
    if (s.version >= 23) {
        static const char* const kCustomerFields[8] = {
            "name", "first name", "address", "post code", "city", "country", "telephone", "e-mail"};
        for (int i = 0; i < 8; ++i) w.String(kCustomerFields[i], s.customer[size_t(i)]);
        w.Int("order marker", s.orderMarker);
    }
    return w.Take();
}

bool WriteDocumentWithHollowCells(const QString& path, const DocumentFileLayout& spec) {
    const int record = FixtureRecordSize(spec.version);
    // The sizes are computed in 64 bits here and cut to 32 bits only where they are written.
    const int64_t width = spec.rasterWidth >= 0 ? spec.rasterWidth : int64_t(record) * spec.columns;
    const int64_t height = spec.rasterHeight >= 0 ? spec.rasterHeight : int64_t(record) * spec.rows;
    // Built without cells, then given the raster's size and the hole where its cells go.
    DocumentFileLayout empty = spec;
    // Zero sizes make BuildDocument write no cell bytes, so everything after the cells sits right
    // where the cells would start.
    empty.rasterWidth = 0;
    empty.rasterHeight = 0;
    BuiltDocument built = BuildDocument(empty);
    int cellsAt = -1;
    for (const DocumentFieldEnd& end : built.fieldEnds) {
        QByteArray value;
        if (end.field == "raster width") value = Int32Bytes(int32_t(width));
        if (end.field == "raster height") value = Int32Bytes(int32_t(height));
        if (end.field == "raster count") value = Int32Bytes(int32_t(width * height));
        // Each of these three fields is a 4-byte integer that ends at its offset, so its value
        // starts 4 bytes earlier.
        if (!value.isEmpty()) built.bytes.replace(end.offset - 4, 4, value);
        // The last of these fields to appear wins. It is the cells field when written (zero bytes
        // long here, so it ends where the previous one does), otherwise the allocated flag or the
        // count. Either way the offset is where the cells begin.
        if (end.field == "raster count" || end.field == "raster allocated" ||
            end.field == "raster cells")
            cellsAt = end.offset;
    }
    if (cellsAt < 0) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray head = built.bytes.left(cellsAt);
    const QByteArray tail = built.bytes.mid(cellsAt);
    // Seeking past the written head before writing the tail leaves a gap of width × height bytes,
    // so the file has the cells' length without their bytes being written.
    return file.write(head) == head.size() && file.seek(cellsAt + width * height) &&
           file.write(tail) == tail.size();
}
