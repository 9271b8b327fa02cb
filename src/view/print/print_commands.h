// The print commands the main window binds: Print (57607), Print preview (57609) and Print
// set-up (57606), and the flagged jobs of the document's print commands, which show no print
// dialog. Where no printer is installed the pages are saved as a PDF file. The dialogs sit
// behind a small interface, so that tests script them.
#pragma once

#include "view/print/print_job.h"

#include <QString>

#include <functional>

class CPavelorDoc;
class QPrinter;

class PrintDialogs {
  public:
    virtual ~PrintDialogs() = default;
    // The print dialog on the printer; false when cancelled.
    virtual bool ChoosePrinter(QPrinter& printer) = 0;
    // The page set-up dialog on the printer; false when cancelled.
    virtual bool PageSetup(QPrinter& printer) = 0;
    // The preview of the pages that `paint` draws on the printer it is given.
    virtual void Preview(QPrinter& printer, const std::function<void(QPrinter&)>& paint) = 0;
    // The PDF file to save the pages in; empty when cancelled.
    virtual QString PdfFileName(const QString& proposal) = 0;
};

// The dialogs of Qt: QPrintDialog, QPageSetupDialog, QPrintPreviewDialog and QFileDialog.
class QtPrintDialogs final : public PrintDialogs {
  public:
    bool ChoosePrinter(QPrinter& printer) override;
    bool PageSetup(QPrinter& printer) override;
    void Preview(QPrinter& printer, const std::function<void(QPrinter&)>& paint) override;
    QString PdfFileName(const QString& proposal) override;
};

// The PDF file name proposed for a document: its file with ".pdf", else its title.
QString ProposedPdfName(const CPavelorDoc& doc);

// Print: the picture page through the print dialog, or into a PDF file without a printer.
PrintOutcome OnFilePrint(CPavelorDoc& doc, QPrinter& printer, PrintDialogs& dialogs);
// Print preview of the picture page.
PrintOutcome OnFilePrintPreview(CPavelorDoc& doc, QPrinter& printer, PrintDialogs& dialogs);
// Print set-up: the page set-up dialog (the print dialog without a printer); the paper stays the
// document's paper format.
PrintOutcome OnFilePrintSetup(CPavelorDoc& doc, QPrinter& printer, PrintDialogs& dialogs);
// The job the document's print flags name (grid, information or palette pages), on the
// printer as it is set up without a dialog, or into a PDF file without a printer.
PrintOutcome PrintFlaggedJob(CPavelorDoc& doc, QPrinter& printer, PrintDialogs& dialogs,
                             PrintFrame::PageDrawer informationPage = {},
                             PrintFrame::PageDrawer palettePage = {});
