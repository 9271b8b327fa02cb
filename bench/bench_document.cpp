// On a 1000 x 1000-tile design (the working design and its undo copy, two rasters of 16 MB):
// saving and loading, each against one plain write or read of the same bytes to the same file;
// the statistics, the plates and Commit, each against one CopyCellsTo of the design.
#include "bench_support.h"
#include "document/pavelor_doc.h"
#include "platform/archive.h"
#include "platform/profile.h"
#include "platform/program_folder.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>

namespace {

constexpr int kTiles = 1000;

struct Fixture {
    MemoryProfile profile;
    QTemporaryDir dir;
    QString documentPath;
    QString plainPath;
    std::unique_ptr<CPavelorDoc> doc;
    QByteArray fileBytes;

    Fixture() {
        SetCurrentProfile(&profile);
        SetProgramFolder(dir.path());
        doc = std::make_unique<CPavelorDoc>();
        doc->columns = doc->rows = kTiles;
        // An imported picture in many colours, edited: every eighth tile is cut, in turn by
        // each division, some with absent pieces.
        for (CTileRaster* raster : {&doc->undoRaster, &doc->designRaster}) {
            raster->Create(0, 4 * kTiles, 4 * kTiles);
            for (int row = 0; row < kTiles; ++row)
                for (int column = 0; column < kTiles; ++column) {
                    const uint8_t c = uint8_t(column * 7 + row * 3);
                    TileRecord tile = TileRecord::WholeTile(c);
                    if ((column + row) % 8 == 0) {
                        tile.division = uint8_t((column / 8) % kTileDivisionCount);
                        tile.absent = uint8_t(row % 3);
                        tile.colour[1] = uint8_t(c + 1);
                        tile.colour[2] = uint8_t(c + 2);
                    }
                    raster->SetTile(column, row, tile);
                }
        }
        documentPath = dir.filePath(QStringLiteral("design.pv2"));
        plainPath = dir.filePath(QStringLiteral("plain.bin"));
        Save();
        QFile file(documentPath);
        if (!file.open(QIODevice::ReadOnly)) std::abort();
        fileBytes = file.readAll();
    }
    void Save() {
        QFile file(documentPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        DeviceSink sink(file);
        CArchive archive(sink);
        doc->Serialize(archive);
        archive.Flush();
    }
    void PlainWrite() {
        QFile file(plainPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        if (file.write(fileBytes) != fileBytes.size()) std::abort();
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_SaveDocument(benchmark::State& state) {
    Fixture& f = Shared();
    MeasureAgainstBaseline(
        state, [&] { f.Save(); }, [&] { f.PlainWrite(); });
    state.SetBytesProcessed(state.iterations() * f.fileBytes.size());
}

void BM_LoadDocument(benchmark::State& state) {
    Fixture& f = Shared();
    f.PlainWrite();
    MeasureAgainstBaseline(
        state,
        [&] {
            if (!f.doc->ReadDocumentFile(f.documentPath)) std::abort();
        },
        [&] {
            QFile file(f.plainPath);
            if (!file.open(QIODevice::ReadOnly)) std::abort();
            benchmark::DoNotOptimize(file.readAll().size());
        });
    state.SetBytesProcessed(state.iterations() * f.fileBytes.size());
}

void MeasureAgainstCopy(benchmark::State& state, const std::function<void()>& ours) {
    Fixture& f = Shared();
    static CTileRaster copy;
    if (!copy.data) copy.Create(0, f.doc->designRaster.width, f.doc->designRaster.height);
    MeasureAgainstBaseline(state, ours, [&] { f.doc->designRaster.CopyCellsTo(copy); });
}

void BM_ComputeStatistics(benchmark::State& state) {
    CPavelorDoc& doc = *Shared().doc;
    MeasureAgainstCopy(state, [&] { doc.ComputeStatistics(); });
}

void BM_GeneratePlates(benchmark::State& state) {
    CPavelorDoc& doc = *Shared().doc;
    // Columns of absent tiles are examined one by one: every second one holds nothing.
    for (int column = 0; column < kTiles; column += 2)
        for (int row = 0; row < kTiles; ++row)
            doc.designRaster.SetTile(column, row, TileRecord{16, 0, {}, {}});
    MeasureAgainstCopy(state, [&] { doc.GeneratePlates(); });
}

void BM_Commit(benchmark::State& state) {
    CPavelorDoc& doc = *Shared().doc;
    MeasureAgainstCopy(state, [&] {
        doc.undo.imageChanged = 1;
        doc.Commit();
    });
}

BENCHMARK(BM_ComputeStatistics)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratePlates)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Commit)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDocument)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDocument)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
