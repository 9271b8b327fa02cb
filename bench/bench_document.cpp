// Saving and loading a 1000 x 1000-tile design (the working design and its undo copy, two
// rasters of 16 MB), each against one plain write or read of the same bytes to the same file.
#include "bench_support.h"
#include "document/pavelor_doc.h"
#include "platform/archive.h"
#include "platform/profile.h"
#include "platform/program_folder.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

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
        for (CTileRaster* raster : {&doc->undoRaster, &doc->designRaster}) {
            raster->Create(0, 4 * kTiles, 4 * kTiles);
            for (int i = 0; i < raster->count; ++i) raster->data[i] = uint8_t(i * 13 + i / 4000);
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

BENCHMARK(BM_SaveDocument)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDocument)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
