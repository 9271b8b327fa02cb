// A long print through the window: the grids of a 456 x 312-tile design (988 plates, 3,952
// pages) show their progress, the window goes on repainting, and Cancel ends the job at once
// with no PDF left of it, the earlier file untouched.
#include "walk_support.h"

#include "document/dialogs/print_plates.h"
#include "document/file_test_support.h"
#include "view/commands/command_ids.h"
#include "view/print/print_commands.h"

#include <QElapsedTimer>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Every job written to the one PDF file the walk names.
struct PdfFileDialogs final : PrintDialogs {
    QString target;
    bool ChoosePrinter(QPrinter& printer) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        return true;
    }
    bool PageSetup(QPrinter&) override { return true; }
    void Preview(QPrinter& printer, const std::function<void(QPrinter&)>& paint) override {
        paint(printer);
    }
    QString PdfFileName(const QString&) override { return target; }
};

// Counts the paint events of a widget.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

QProgressDialog* ShownProgress() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<QProgressDialog*>(widget); progress && progress->isVisible())
            return progress;
    return nullptr;
}

using WalkPrintCancelTest = WalkTest;

TEST_F(WalkPrintCancelTest, CancelEndsALongGridPrintAndLeavesNoPdf) {
    CPavelorDoc& doc = Doc();
    BuildDesign(doc, 456, 312, 12);
    doc.settings.unites = 0;
    doc.settings.taillecar = 2500;
    doc.settings.intercar = 160;
    doc.settings.format = 0;
    doc.settings.carplaquex = 12;
    doc.settings.carplaquey = 12;
    doc.settings.impression = int(PrintLabelMode::ColourIndex);
    Frame().RefreshViews();
    QCoreApplication::sendPostedEvents();

    PdfFileDialogs dialogs;
    dialogs.target = dir.filePath(QStringLiteral("grids.pdf"));
    const QByteArray earlier("%PDF-1.4 the grids printed last week\n");
    ASSERT_TRUE(PutFile(dialogs.target, earlier));
    QPrinter printer(QPrinter::HighResolution);
    PrintOutcome outcome = PrintOutcome::Printed;
    doc.printFlaggedPages = [&] {
        outcome = PrintFlaggedJob(doc, printer, dialogs);
        return outcome == PrintOutcome::Printed;
    };
    int plates = 0;
    Answer<CPrintPlaques>([&](CPrintPlaques& d) {
        plates = d.total;
        return IDOK;
    });

    // While the pages are drawn the view is asked to repaint; once the dialog has shown some
    // hundred pages done, its Cancel is pressed.
    PaintCounter counter;
    Frame().View().viewport()->installEventFilter(&counter);
    QString shownText;
    int paintsBeforeCancel = 0;
    QElapsedTimer sinceCancel;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        Frame().View().viewport()->update();
        QProgressDialog* progress = ShownProgress();
        if (!progress || sinceCancel.isValid()) return;
        if (progress->value() < 100) return;
        shownText = progress->labelText();
        paintsBeforeCancel = counter.paints;
        auto* cancel = progress->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        sinceCancel.start();
        cancel->click();
    });
    poll.start(20);
    ASSERT_TRUE(Run(CommandId::PrintGrids));
    const qint64 stoppedAfter = sinceCancel.isValid() ? sinceCancel.elapsed() : -1;
    poll.stop();
    Frame().View().viewport()->removeEventFilter(&counter);

    EXPECT_EQ(plates, 988);
    ASSERT_TRUE(sinceCancel.isValid()) << "the progress dialog never showed";
    EXPECT_TRUE(shownText.endsWith(QStringLiteral(" of 3952 pages"))) << shownText.toStdString();
    EXPECT_GT(paintsBeforeCancel, 0) << "the window did not repaint while printing";
    EXPECT_EQ(outcome, PrintOutcome::Cancelled);
    EXPECT_GE(stoppedAfter, 0);
    EXPECT_LT(stoppedAfter, 1000);
    // No PDF of the cancelled job, and the earlier one as it was.
    EXPECT_TRUE(ReadAll(dialogs.target) == earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("grids.pdf")});
    EXPECT_EQ(doc.gridPrint, 0);
    EXPECT_EQ(ShownProgress(), nullptr);
}

}  // namespace
