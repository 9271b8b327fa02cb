// Helpers of the printing tests: a document with a design and plates set up in code, dialogs
// answered from a script, and a PDF printer into the build folder.
#pragma once

#include "document/document_test_support.h"
#include "support/fixture_design.h"
#include "view/print/print_commands.h"

#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include <memory>
#include <string>
#include <vector>

class PrintTest : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        doc = std::make_unique<CPavelorDoc>(&window);
        doc->title = QStringLiteral("Essai");
    }
    // A design of columns x rows whole tiles, colours 0 to 3 in diagonal stripes.
    void LoadDesign(int columns, int rows) {
        std::vector<std::string> picture(size_t(rows), std::string(size_t(columns), '0'));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) picture[size_t(r)][size_t(c)] = char('0' + (c + r) % 4);
        doc->columns = columns;
        doc->rows = rows;
        doc->designRaster = DesignFromPicture(picture);
        doc->undoRaster = DesignFromPicture(picture);
        doc->designLoaded = 1;
        const uint8_t colours[4][3] = {{200, 60, 50}, {60, 160, 70}, {50, 90, 200}, {230, 200, 60}};
        for (int i = 0; i < 4; ++i)
            doc->designPalette.colours[size_t(i)] = {colours[i][0], colours[i][1], colours[i][2], 0};
        doc->designColourCount = 4;
    }
    // A plate of the given tiles; the print range becomes every plate.
    void AddPlate(int firstColumn, int firstRow, int endColumn, int endRow) {
        auto plate = std::make_unique<CPlaque>();
        plate->number = int(doc->plates.size()) + 1;
        plate->firstColumn = firstColumn;
        plate->firstRow = firstRow;
        plate->endColumn = endColumn;
        plate->endRow = endRow;
        doc->plates.push_back(std::move(plate));
        doc->plateCount = int(doc->plates.size());
        doc->printFrom = 1;
        doc->printTo = doc->plateCount;
    }
    std::unique_ptr<CPavelorDoc> doc;
};

// Dialogs that answer from what the test set, counting their calls.
class ScriptedPrintDialogs final : public PrintDialogs {
  public:
    bool ChoosePrinter(QPrinter&) override {
        ++printDialogs;
        return accept;
    }
    bool PageSetup(QPrinter&) override {
        ++pageSetups;
        return accept;
    }
    void Preview(QPrinter& printer, const std::function<void(QPrinter&)>& paint) override {
        ++previews;
        paint(printer);
    }
    QString PdfFileName(const QString& proposal) override {
        proposals.append(proposal);
        return pdfName;
    }

    bool accept = true;
    QString pdfName;
    int printDialogs = 0;
    int pageSetups = 0;
    int previews = 0;
    QStringList proposals;
};

// A high-resolution printer writing a PDF file.
inline std::unique_ptr<QPrinter> PdfPrinter(const QString& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
}

// The PDF's pages as PNGs at dpi: base-1.png, base-2.png, ...; empty without pdftoppm.
inline QStringList PdfToPngs(const QString& pdf, const QString& base, int dpi) {
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) return {};
    QProcess process;
    process.start(pdftoppm, {"-png", "-r", QString::number(dpi), pdf, base});
    if (!process.waitForFinished(120000) || process.exitCode() != 0) return {};
    QStringList pngs;
    for (int page = 1; QFileInfo::exists(QStringLiteral("%1-%2.png").arg(base).arg(page)); ++page)
        pngs.append(QStringLiteral("%1-%2.png").arg(base).arg(page));
    return pngs;
}
