// The tile list of the order file for a 1000 x 1000-tile design (4000 x 4000 cells): the
// raster's elements written into an XML document and saved as UTF-8, against the same
// decimals written by std::to_chars into one buffer and one write to a file.
#include "bench_support.h"
#include "model/raster/tile_raster.h"
#include "order/xml/xml_document.h"

#include <QTemporaryDir>

#include <charconv>
#include <cstdio>
#include <vector>

namespace {

constexpr int kTiles = 1000;

const CTileRaster& Design() {
    static CTileRaster design = [] {
        CTileRaster r;
        r.Create(0, 4 * kTiles, 4 * kTiles);
        for (int row = 0; row < kTiles; ++row) {
            for (int column = 0; column < kTiles; ++column) {
                const int c = (column * 31 + row * 17) & 255;
                r.SetTile(column, row, 0, (column + row) % 7, c, (c + 90) & 255, (c + 3) & 255,
                          255 - c, column & 3, 0, row & 1, 0);
            }
        }
        return r;
    }();
    return design;
}

QString TempPath(const char* name) {
    static QTemporaryDir dir;
    return dir.filePath(name);
}

// The export's tree around the raster: PAVELOR > DONNEES, then the raster's elements.
void WriteTree(CXmlDocument& xml) {
    xml.AddElement("PAVELOR", "", 0);
    xml.AddElement("DONNEES", "", XmlAddFlags::AsChild);
    xml.EnterElement();
    Design().WriteXml(xml);
    xml.LeaveElement();
}

// The plain way: every byte by std::to_chars and a ",", into one buffer.
std::vector<char> ToChars(const CTileRaster& r) {
    std::vector<char> out(size_t(r.count) * 4);
    char* p = out.data();
    for (int i = 0; i < r.count; ++i) {
        p = std::to_chars(p, p + 3, r.data[i]).ptr;
        *p++ = ',';
    }
    out.resize(size_t(p - out.data()));
    return out;
}

void WriteFile(const QString& path, const std::vector<char>& bytes) {
    std::FILE* f = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void BM_WriteXmlInMemory(benchmark::State& state) {
    const CTileRaster& design = Design();
    size_t chars = 0;
    MeasureAgainstBaseline(
        state,
        [&] {
            CXmlDocument xml;
            WriteTree(xml);
            chars = size_t(xml.Text().size());
            benchmark::DoNotOptimize(xml.Text().constData());
        },
        [&] { benchmark::DoNotOptimize(ToChars(design).data()); });
    state.counters["chars"] = double(chars);
}

void BM_WriteXmlAndSave(benchmark::State& state) {
    const CTileRaster& design = Design();
    const QString ours = TempPath("ours.xml");
    const QString plain = TempPath("plain.txt");
    MeasureAgainstBaseline(
        state,
        [&] {
            CXmlDocument xml;
            WriteTree(xml);
            xml.SaveToFile(ours);
        },
        [&] { WriteFile(plain, ToChars(design)); });
}

BENCHMARK(BM_WriteXmlInMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_WriteXmlAndSave)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
