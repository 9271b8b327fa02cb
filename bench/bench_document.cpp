// On a 1000 x 1000-tile design (the working design and its undo copy, two rasters of 16 MB):
// saving and loading, each against one plain write or read of the same bytes to the same file;
// the statistics, the plates and Commit, each against one CopyCellsTo of the design.
//
// BM_OpenDocument: File Open's own path (OnOpenDocument) of a saved design of 0.25 to 8
// megatiles (the largest the program holds), into a document just made (again:0, as after the
// program starts: no raster storage kept from an earlier design) or into one that holds a design of the same size (again:1), against a plain
// read of the same file into a freshly allocated buffer. Its counter cat_ms is a read of the
// file through one small buffer, as `cat` reads it.
#include "bench_support.h"
#include "design_file.h"
#include "document/pavelor_doc.h"
#include "platform/archive.h"
#include "platform/memory/zeroed_buffer.h"
#include "platform/profile.h"
#include "platform/program_folder.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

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
        LayBenchDesign(*doc, kTiles, kTiles);
        documentPath = dir.filePath(QStringLiteral("design.pv2"));
        plainPath = dir.filePath(QStringLiteral("plain.bin"));
        Save();
        QFile file(documentPath);
        if (!file.open(QIODevice::ReadOnly)) std::abort();
        fileBytes = file.readAll();
    }
    void Save() { SaveBenchDesign(*doc, documentPath); }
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

// The file's bytes into a buffer of their own, allocated for the read.
void ReadIntoFreshBuffer(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) std::abort();
    const qint64 size = file.size();
    std::unique_ptr<char[]> bytes(new char[size_t(size)]);
    if (file.read(bytes.get(), size) != size) std::abort();
    benchmark::DoNotOptimize(bytes.get());
}

// The file read through one buffer of 128 KiB, as `cat` reads it; milliseconds.
double ReadThroughSmallBuffer(const QString& path) {
    const auto start = std::chrono::steady_clock::now();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) std::abort();
    static char buffer[128 * 1024];
    while (file.read(buffer, sizeof buffer) > 0) benchmark::DoNotOptimize(buffer);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_OpenDocument(benchmark::State& state) {
    Shared();  // the profile and the program folder
    const int columns = int(state.range(0)), rows = int(state.range(1));
    const bool again = state.range(2) != 0;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("open.pv2"));
    WriteBenchDesignFile(path, columns, rows);
    auto doc = std::make_unique<CPavelorDoc>();
    if (again && !doc->OnOpenDocument(path)) std::abort();
    MeasureAgainstBaseline(
        state,
        [&] {
            if (!doc->OnOpenDocument(path)) std::abort();
        },
        [&] { ReadIntoFreshBuffer(path); },
        [&] {
            if (again) return;
            doc.reset();
            // As after the program starts: no buffer of an earlier design is kept for reuse.
            ReleaseKeptBuffers();
            doc = std::make_unique<CPavelorDoc>();
        });
    double catMs = 0;
    for (int k = 0; k < 3; ++k) catMs += ReadThroughSmallBuffer(path) / 3;
    state.counters["cat_ms"] = catMs;
    state.counters["megatiles"] = double(columns) * rows / (1 << 20);
    state.SetBytesProcessed(state.iterations() * int64_t(QFileInfo(path).size()));
}

BENCHMARK(BM_ComputeStatistics)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratePlates)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Commit)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDocument)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDocument)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDocument)
    ->ArgNames({"columns", "rows", "again"})
    ->ArgsProduct({{512}, {512}, {0, 1}})
    ->ArgsProduct({{1024}, {1024}, {0, 1}})
    ->ArgsProduct({{2048}, {2048}, {0, 1}})
    ->ArgsProduct({{4096}, {2048}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
