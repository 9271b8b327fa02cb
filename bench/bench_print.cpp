// Printing all laying-grid pages of a 200 x 200-tile design (one plate) to a PDF file through
// QPrinter, reported per page. Aims: the PDF stays vector (lines and text, no page-sized
// bitmap), under 200 KB a page; the counters give the pages, the bytes per page, the time per
// page and the pages a second.
// And the picture page (File > Print) of a design of the same size in a photograph's shades:
// one page holding its picture of 1000 x 1000 pixels, whose colours are kept exactly; the
// counter gives the file's size.
#include "offscreen_main.h"
#include "document/pavelor_doc.h"
#include "platform/profile.h"
#include "view/print/print_job.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace {

constexpr int kTiles = 200;

void Prepare(CPavelorDoc& doc) {
    doc.columns = kTiles;
    doc.rows = kTiles;
    doc.designRaster.Create(0, 4 * kTiles, 4 * kTiles);
    for (int c = 0; c < kTiles; ++c)
        for (int r = 0; r < kTiles; ++r) {
            const int division = (c + r) % 8 == 0 ? 1 + c % 6 : 0;
            doc.designRaster.SetTile(c, r,
                                     {0, uint8_t(division),
                                      {uint8_t((c * 7 + r) % 40), uint8_t(c % 40), uint8_t(r % 40),
                                       uint8_t((c + r) % 40)},
                                      {}});
        }
    doc.undoRaster.Create(0, 4 * kTiles, 4 * kTiles);
    doc.designRaster.CopyCellsTo(doc.undoRaster);
    auto plate = std::make_unique<CPlaque>();
    plate->number = 1;
    plate->endColumn = kTiles;
    plate->endRow = kTiles;
    doc.plates.push_back(std::move(plate));
    doc.plateCount = 1;
    doc.printFrom = doc.printTo = 1;
    doc.gridPrint = 1;
    doc.settings.unites = 0;
    doc.settings.taillecar = 2500;
    doc.settings.intercar = 160;
}

// Prints the job into the PDF file at `path`: its time in seconds, or -1 when it failed.
double TimedPrint(CPavelorDoc& doc, const QString& path, PrintJobKind kind) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    const auto t0 = std::chrono::steady_clock::now();
    if (PrintJobPages(doc, printer, kind) != PrintOutcome::Printed) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_PrintGridPages(benchmark::State& state) {
    MemoryProfile profile;
    SetCurrentProfile(&profile);
    CPavelorDoc doc;
    Prepare(doc);
    const QTemporaryDir folder;
    const QString path = folder.filePath("grids.pdf");
    int pages = 0;
    double seconds = 0;
    for (auto _ : state) {
        const double job = TimedPrint(doc, path, PrintJobKind::GridPages);
        if (job < 0) {
            state.SkipWithError("the grid pages were not printed");
            return;
        }
        pages = doc.plates[0]->lastPage;
        const double s = job / pages;
        seconds += s;
        state.SetIterationTime(s);
    }
    const double bytesPerPage = double(QFileInfo(path).size()) / pages;
    state.counters["pages"] = pages;
    state.counters["KB_per_page"] = bytesPerPage / 1024;
    state.counters["ms_per_page"] = 1000 * seconds / double(state.iterations());
    state.counters["pages_per_s"] = double(state.iterations()) / seconds;
    if (bytesPerPage >= 200 * 1024) state.SkipWithError("more than 200 KB a page");
    SetCurrentProfile(nullptr);
}
BENCHMARK(BM_PrintGridPages)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PrintPicturePage(benchmark::State& state) {
    MemoryProfile profile;
    SetCurrentProfile(&profile);
    CPavelorDoc doc;
    Prepare(doc);
    doc.gridPrint = 0;
    doc.zoom = 5;  // 1000 x 1000 pixels, the view's height
    // A picture as an imported photograph gives: 256 colours in shades, each tile near its
    // neighbours' shade but seldom the same colour.
    for (int k = 0; k < 256; ++k)
        doc.designPalette.colours[size_t(k)] = {uint8_t(k), uint8_t((k * 3 / 4 + 40) % 256),
                                                uint8_t(255 - k), 0};
    doc.designColourCount = 256;
    uint32_t noise = 12345;
    for (int c = 0; c < kTiles; ++c)
        for (int r = 0; r < kTiles; ++r) {
            noise = noise * 1103515245u + 12345u;
            const double shade = 128 + 60 * std::sin(c / 13.0) + 50 * std::cos(r / 17.0);
            const int k = std::clamp(int(shade) + int((noise >> 16) % 13) - 6, 0, 255);
            doc.designRaster.SetTile(c, r, TileRecord::WholeTile(uint8_t(k)));
        }
    doc.designRaster.CopyCellsTo(doc.undoRaster);
    const QTemporaryDir folder;
    const QString path = folder.filePath("picture.pdf");
    for (auto _ : state) {
        const double job = TimedPrint(doc, path, PrintJobKind::Picture);
        if (job < 0) {
            state.SkipWithError("the picture page was not printed");
            return;
        }
        state.SetIterationTime(job);
    }
    state.counters["KB"] = double(QFileInfo(path).size()) / 1024;
    SetCurrentProfile(nullptr);
}
BENCHMARK(BM_PrintPicturePage)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen<QGuiApplication>(argc, argv);
}
