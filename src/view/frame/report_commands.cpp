/*
 * Binds the report commands to document methods and gives the document a hook for printing flagged
 * pages.
 */
#include "view/frame/report_commands.h"

#include "document/pavelor_doc.h"
#include "view/commands/command_ids.h"
#include "view/frame/main_frame.h"
#include "view/print/print_commands.h"

#include <QPrinter>

#include <memory>

void BindReportCommands(CMainFrame& frame, CPavelorDoc& doc) {
    frame.SetHandler(CommandId::Information, [&doc] { doc.OnInformation(); });
    frame.SetHandler(CommandId::PrintGrids, [&doc] { doc.OnPrintGrids(); });
    frame.SetHandler(CommandId::ExportDesign, [&doc] { doc.OnExportDesign(); });

    // One printer for the flagged jobs, kept between them like the document's printer context.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    auto dialogs = std::make_shared<QtPrintDialogs>();
    doc.printFlaggedPages = [&doc, printer, dialogs] {
        // True only for a printed job; a cancel or any other outcome gives false.
        return PrintFlaggedJob(doc, *printer, *dialogs) == PrintOutcome::Printed;
    };
}
