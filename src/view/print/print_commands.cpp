/*
 * Handles the print, preview, print set-up and flagged print commands, with the Qt dialogs behind
 * the PrintDialogs interface. Every command first puts the document's paper format on the printer.
 * When the window has no printer, output goes to a PDF file the user names, proposed from the
 * document's path or title. Page drawing is left to PrintJobPages or PrintFramePages.
 */
#include "view/print/print_commands.h"

#include "document/pavelor_doc.h"
#include "model/text/text_table.h"
#include "view/paper_format.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// Without a printer the pages go to a PDF file the user names; false when cancelled.
bool OutputToPdfWithoutPrinter(CPavelorDoc& doc, QPrinter& printer, PrintDialogs& dialogs) {
    if (doc.Window().HasPrinter()) return true;
    // The no-printer message is shown before the file dialog asks for a name.
    doc.Window().SetMessageText(LoadText(PrintTexts::kNoPrinter));
    const QString name = dialogs.PdfFileName(ProposedPdfName(doc));
    // An empty name means the save dialog was cancelled.
    if (name.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(name);
    return true;
}

}  // namespace

bool QtPrintDialogs::ChoosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrintDialogs::PageSetup(QPrinter& printer) {
    QPageSetupDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

void QtPrintDialogs::Preview(QPrinter& printer, const std::function<void(QPrinter&)>& paint) {
    // Each time the dialog emits paintRequested, the pages are painted into the printer it passes.
    QPrintPreviewDialog dialog(&printer);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* target) { paint(*target); });
    dialog.exec();
}

QString QtPrintDialogs::PdfFileName(const QString& proposal) {
    return QFileDialog::getSaveFileName(nullptr, LoadText(PrintTexts::kPdfTitle), proposal,
                                        LoadText(PrintTexts::kPdfFilter));
}

// For example, a path of "/plans/hall.v2.pav" gives "/plans/hall.v2.pdf", since completeBaseName
// drops only the last suffix. Without a path, the result is the title (or text 3) plus ".pdf",
// with no directory.
QString ProposedPdfName(const CPavelorDoc& doc) {
    if (!doc.pathName.isEmpty()) {
        const QFileInfo file(doc.pathName);
        return file.dir().filePath(file.completeBaseName() + QStringLiteral(".pdf"));
    }
    return (doc.title.isEmpty() ? LoadText(3) : doc.title) + QStringLiteral(".pdf");
}

PrintOutcome OnFilePrint(CPavelorDoc& doc, QPrinter& printer, PrintDialogs& dialogs) {
    SetPaperFormat(&printer, doc.settings.format);
    // With a printer the print dialog is shown; without one the pages go to a PDF file.
    if (doc.Window().HasPrinter()) {
        if (!dialogs.ChoosePrinter(printer)) return PrintOutcome::Cancelled;
    } else if (!OutputToPdfWithoutPrinter(doc, printer, dialogs)) {
        return PrintOutcome::Cancelled;
    }
    return PrintJobPages(doc, printer, PrintJobKind::Picture);
}

PrintOutcome OnFilePrintPreview(CPavelorDoc& doc, QPrinter& printer, PrintDialogs& dialogs) {
    SetPaperFormat(&printer, doc.settings.format);
    // The outcome stays Printed if no pages are ever requested. Each request overwrites it, so the
    // last paint's outcome is returned.
    PrintOutcome outcome = PrintOutcome::Printed;
    dialogs.Preview(printer, [&doc, &outcome](QPrinter& target) {
        outcome = PrintJobPages(doc, target, PrintJobKind::Picture, PrintUse::Preview);
    });
    return outcome;
}

PrintOutcome OnFilePrintSetup(CPavelorDoc& doc, QPrinter& printer, PrintDialogs& dialogs) {
    SetPaperFormat(&printer, doc.settings.format);
    // With a printer the printer dialog is shown; otherwise the page set-up dialog is shown.
    const bool accepted = doc.Window().HasPrinter() ? dialogs.ChoosePrinter(printer)
                                                    : dialogs.PageSetup(printer);
    // Every job prints on the document's paper format: the set-up keeps it.
    SetPaperFormat(&printer, doc.settings.format);
    return accepted ? PrintOutcome::Printed : PrintOutcome::Cancelled;
}

PrintOutcome PrintFlaggedJob(CPavelorDoc& doc, QPrinter& printer, PrintDialogs& dialogs,
                             PrintFrame::PageDrawer informationPage,
                             PrintFrame::PageDrawer palettePage) {
    // The flagged job never shows the print dialog; it asks only for a PDF name, and only when
    // there is no printer.
    if (!OutputToPdfWithoutPrinter(doc, printer, dialogs)) return PrintOutcome::Cancelled;
    // The frame's kind comes from the document, and the page drawers are moved into the frame.
    PrintFrame frame(doc, PrintJobKindOf(doc));
    frame.informationPage = std::move(informationPage);
    frame.palettePage = std::move(palettePage);
    return PrintFramePages(frame, doc, printer);
}
