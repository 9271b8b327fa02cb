#include "view/print/print_job.h"

#include "document/pavelor_doc.h"
#include "model/text_table.h"
#include "platform/drawing_painter.h"
#include "view/paper_format.h"

#include <QPainter>
#include <QPrinter>

PrintOutcome PrintFramePages(PrintFrame& frame, CPavelorDoc& doc, QPrinter& printer) {
    SetPaperFormat(&printer, doc.settings.format);
    const PrintRefusal refusal = frame.Prepare(printer.widthMM(), printer.heightMM());
    if (refusal != PrintRefusal::None) {
        doc.Window().MessageBox(LoadText(PrintRefusalText(refusal)), MessageKind::Notice);
        return PrintOutcome::Refused;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        doc.Window().MessageBox(LoadText(PrintTexts::kCannotStart), MessageKind::Notice);
        return PrintOutcome::Failed;
    }
    const WaitCursor wait(doc.Window());
    for (int page = 1; page <= frame.PageCount(); ++page) {
        if (page > 1 && !printer.newPage()) {
            painter.end();
            doc.Window().MessageBox(LoadText(PrintTexts::kCannotStart), MessageKind::Notice);
            return PrintOutcome::Failed;
        }
        CPainterDC dc(painter);
        frame.DrawPage(dc, page);
    }
    return painter.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
}

PrintOutcome PrintJobPages(CPavelorDoc& doc, QPrinter& printer, PrintJobKind kind) {
    PrintFrame frame(doc, kind);
    return PrintFramePages(frame, doc, printer);
}
