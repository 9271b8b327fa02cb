/*
 * Binds the four print commands to handlers that share one FramePrinting. Each handler captures
 * it, so it outlives the call even when the returned pointer is dropped, and the printer's set-up
 * carries over from job to job.
 */
#include "view/frame/print_frame_commands.h"

#include "view/commands/command_ids.h"
#include "view/frame/main_frame.h"
#include "view/print/print_commands.h"

#include <QPrinter>

namespace C = CommandId;

// A null dialogs argument falls back to Qt's dialogs.
FramePrinting::FramePrinting(std::unique_ptr<PrintDialogs> dialogs)
    : dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtPrintDialogs>()) {}

FramePrinting::~FramePrinting() = default;

QPrinter& FramePrinting::Printer() {
    // Made once, at high resolution, and reused, so that choices made in Print set-up stay in
    // force for later jobs.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

std::shared_ptr<FramePrinting> BindPrintCommands(CMainFrame& frame, CPavelorDoc& doc,
                                                 std::unique_ptr<PrintDialogs> dialogs) {
    auto printing = std::make_shared<FramePrinting>(std::move(dialogs));
    using Command = PrintOutcome (*)(CPavelorDoc&, QPrinter&, PrintDialogs&);
    // Raw pointers are captured, so the frame and the document must outlive these handlers.
    CMainFrame* window = &frame;
    CPavelorDoc* document = &doc;
    const auto bind = [&](int id, Command command) {
        frame.SetHandler(id, [window, document, printing, command] {
            command(*document, printing->Printer(), printing->Dialogs());
            // The picture page leaves the screen's symbol images to be built again.
            window->RefreshViews();
        });
    };
    bind(C::FilePrint, &OnFilePrint);
    bind(C::FilePrintPreview, &OnFilePrintPreview);
    bind(C::FilePrintSetup, &OnFilePrintSetup);
    // A captureless lambda converts to the Command pointer type, adapting PrintFlaggedJob to the
    // common signature.
    bind(C::FilePrintDirect, [](CPavelorDoc& d, QPrinter& printer, PrintDialogs& shown) {
        return PrintFlaggedJob(d, printer, shown);
    });
    return printing;
}

void BindPrintCommands(CMainFrame& frame, CPavelorDoc& doc) {
    // The result is dropped, but the handlers' captures keep the printing alive.
    BindPrintCommands(frame, doc, nullptr);
}
