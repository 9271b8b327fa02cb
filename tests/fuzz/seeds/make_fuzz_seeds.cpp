// Writes a seed corpus for every fuzz target into <folder>/<target>/, from the fixture builders.
#include "model/tile_raster.h"
#include "platform/archive.h"
#include "support/fixture_bmp.h"
#include "support/fixture_design.h"
#include "support/fixture_palette.h"
#include "support/fixture_language.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

void Write(const QString& folder, const QString& target, int n, const QByteArray& bytes) {
    QDir().mkpath(folder + "/" + target);
    QFile file(folder + "/" + target + "/seed-" + QString::number(n));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// The chosen file's length in two bytes, the chosen file, then the English file.
QByteArray LanguagePair(const QByteArray& chosen, const QByteArray& english) {
    QByteArray bytes;
    bytes.append(char(chosen.size() & 0xFF));
    bytes.append(char(chosen.size() >> 8));
    return bytes + chosen + english;
}

QByteArray Archived(uint8_t selector, const std::function<void(CArchive&)>& write) {
    MemorySink sink;
    {
        CArchive ar(sink);
        write(ar);
    }
    QByteArray bytes(1, char(selector));
    bytes.append(reinterpret_cast<const char*>(sink.Bytes().data()),
                 qsizetype(sink.Bytes().size()));
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

    int n = 0;
    Write(folder, "fuzz_archive", n++, Archived(0, [](CArchive& ar) {
              ar << QString("palette") << QString(300, QChar('x')) << QString();
          }));
    Write(folder, "fuzz_archive", n++, Archived(1, [](CArchive& ar) {
              CTileRaster design = DesignFromPicture({"012", "345"});
              design.Serialize(ar, 23);
              CTileRaster empty;
              empty.Serialize(ar, 23);
          }));
    Write(folder, "fuzz_archive", n++, Archived(2, [](CArchive& ar) {
              ar << int32_t(1) << int32_t(2) << int32_t(2) << int32_t(4);
              const uint8_t cells[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
              ar.WriteBytes(cells, 12);
          }));
    Write(folder, "fuzz_archive", n++, Archived(3, [](CArchive& ar) {
              ar << uint8_t(0) << int32_t(5) << uint8_t(2) << 1.5 << uint8_t(3) << QString("ab")
                 << uint8_t(4) << uint8_t(3) << uint8_t(1) << uint8_t(2) << uint8_t(3);
          }));

    n = 0;
    for (int bits : {1, 2, 4, 8}) {
        BmpSpec spec;
        spec.width = 13;
        spec.height = 5;
        spec.bits = bits;
        spec.colours.assign(size_t(1) << bits, 0x336699);
        for (int i = 0; i < 65; ++i) spec.cells.push_back(uint8_t(i % (1 << bits)));
        Write(folder, "fuzz_indexed_bitmap", n++, BuildIndexedBmp(spec));
    }

    n = 0;
    auto palette = [&](uint8_t version, const PaletteStreamSpec& spec) {
        Write(folder, "fuzz_palette", n++, QByteArray(1, char(version)) + BuildPaletteStream(spec));
    };
    PaletteStreamSpec spec;
    spec.colours = {{200, 10, 10, 0, QStringLiteral("CE-201"), QStringLiteral("A"), 21.5},
                    {10, 200, 10, 0, QString(300, QChar(u'r')), QStringLiteral("B"), 0}};
    spec.textureNames = {QStringLiteral("t0")};
    spec.kind = 2;
    palette(4, spec);  // version 23
    PaletteStreamSpec v19 = spec;
    v19.withFonts = false;
    palette(0, v19);
    PaletteStreamSpec schema10 = spec;
    schema10.schemaVersion = 10;
    palette(4, schema10);
    PaletteStreamSpec cut = spec;
    cut.truncate = 40;
    palette(4, cut);

    n = 0;
    Write(folder, "fuzz_language_file", n++,
          LanguagePair(BuildLanguageFile({"1;un", "5;cinq\\n", "9;##5"}),
                       BuildLanguageFile({"1;one", "2;two", "5;five", "7;##7", "9;nine", "12;x"})));
    Write(folder, "fuzz_language_file", n++,
          LanguagePair(BuildLanguageFile({" +3;a;b", "0;zero", "no semicolon", "4;##4", "6;\\\\"},
                                         LanguageFileEncoding::Ansi),
                       BuildLanguageFile({"2;##3", "3;##2", "8;C:\\\\dir"})));

    // Region tools: header (columns - 1, rows - 1, click x, click y, pattern, mask size), then a
    // design.
    n = 0;
    for (const uint8_t pattern : {0, 1, 3, 7}) {
        CTileRaster design = DesignFromPicture({"1122", "1.22", "2211"});
        design.SetTile(1, 2, 0, 1, 1, 2, 1, 2, 0, 0, 0, 0);
        design.SetTile(3, 0, 5, 5, 2, 2, 7, 2, 0, 0, 0, 0);
        QByteArray bytes;
        for (const uint8_t b :
             {uint8_t(4), uint8_t(3), uint8_t(8), uint8_t(8), pattern, uint8_t(9 + pattern)})
            bytes.append(char(b));
        bytes.append(reinterpret_cast<const char*>(design.data), design.count);
        Write(folder, "fuzz_region_tools", n++, bytes);
    }
    return 0;
}
