#include "view/print/print_job.h"

#include "document/pavelor_doc.h"
#include "document/write_failure.h"
#include "model/text/text_table.h"
#include "platform/drawing_painter.h"
#include "platform/memory/kept_heap.h"
#include "platform/text_layout_cache.h"
#include "view/paper_format.h"
#include "view/print/pdf_output.h"
#include "view/print/print_progress.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

namespace {

// Draws every page of the prepared frame on the device, the progress shown. A cancelled job
// stops at the next page; on a printer its job is aborted. The heap is kept whole over the
// pages: the paint engine's buffers of one page serve the next; and the texts written on one
// page are kept laid out for the next.
PrintOutcome DrawPages(PrintFrame& frame, CPavelorDoc& doc, QPagedPaintDevice& device,
                       QPrinter* printer, PrintProgress* given, bool& cancelled) {
    cancelled = false;
    const KeptHeap kept;
    QPainter painter;
    if (!painter.begin(&device)) return PrintOutcome::Failed;
    const WaitCursor wait(doc.Window());
    TextLayoutCache texts;
    const int total = frame.PageCount();
    const std::unique_ptr<PrintProgress> shown = given ? nullptr : MakePrintProgress(total);
    PrintProgress* const progress = given ? given : shown.get();
    for (int page = 1; page <= total; ++page) {
        if (progress && !progress->Pages(page - 1, total)) {
            cancelled = true;
            break;
        }
        if (page > 1 && !device.newPage()) {
            painter.end();
            return PrintOutcome::Failed;
        }
        CPainterDC dc(painter, &texts);
        frame.DrawPage(dc, page);
    }
    if (!cancelled && progress && !progress->Pages(total, total)) cancelled = true;
    if (cancelled) {
        if (printer) printer->abort();
        painter.end();
        return PrintOutcome::Cancelled;
    }
    return painter.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
}

bool WritesPdfFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// The pages into the PDF file the printer names, through the safe writer.
PrintOutcome PrintPdfFile(PrintFrame& frame, CPavelorDoc& doc, QPrinter& printer,
                          PrintProgress* progress) {
    const QString target = printer.outputFileName();
    if (doc.IsOwnFile(target)) {
        doc.Window().MessageBox(LoadText(PrintTexts::kPdfIsOwnFile).arg(target),
                                MessageKind::Notice);
        return PrintOutcome::Refused;
    }
    // Only a file that was there can be kept: a failure says so only then.
    const bool existed = QFileInfo::exists(target);
    PdfFileOutput output(target);
    bool cancelled = false;
    PrintOutcome outcome = PrintOutcome::Failed;
    if (output.Open(printer)) {
        outcome = DrawPages(frame, doc, output.Device(), nullptr, progress, cancelled);
        // A cancelled job leaves no file: the earlier one stays as it was.
        if (outcome == PrintOutcome::Cancelled) return outcome;
        if (outcome == PrintOutcome::Printed && !output.Commit()) outcome = PrintOutcome::Failed;
    }
    if (outcome == PrintOutcome::Failed) {
        const QString reason =
            output.ErrorString().isEmpty() ? QStringLiteral("the PDF could not be completed")
                                           : output.ErrorString();
        doc.Window().MessageBox(WithReason(LoadText(existed ? PrintTexts::kPdfNotWritten
                                                            : PrintTexts::kPdfNotWrittenNew)
                                               .arg(target),
                                           reason),
                                MessageKind::Notice);
    }
    return outcome;
}

}  // namespace

PrintOutcome PrintFramePages(PrintFrame& frame, CPavelorDoc& doc, QPrinter& printer,
                             PrintUse use, PrintProgress* progress) {
    SetPaperFormat(&printer, doc.settings.format);
    const PrintRefusal refusal = frame.Prepare(printer.widthMM(), printer.heightMM());
    if (refusal != PrintRefusal::None) {
        doc.Window().MessageBox(LoadText(PrintRefusalText(refusal)), MessageKind::Notice);
        return PrintOutcome::Refused;
    }
    if (use == PrintUse::Output && WritesPdfFile(printer))
        return PrintPdfFile(frame, doc, printer, progress);
    bool cancelled = false;
    const PrintOutcome outcome = DrawPages(frame, doc, printer, &printer, progress, cancelled);
    if (outcome == PrintOutcome::Failed)
        doc.Window().MessageBox(LoadText(PrintTexts::kCannotStart), MessageKind::Notice);
    return outcome;
}

PrintOutcome PrintJobPages(CPavelorDoc& doc, QPrinter& printer, PrintJobKind kind, PrintUse use,
                           PrintProgress* progress) {
    PrintFrame frame(doc, kind);
    return PrintFramePages(frame, doc, printer, use, progress);
}
