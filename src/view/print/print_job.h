// One print job on a QPrinter (a printer, a PDF file or a preview): the document's paper format
// applied, the pages counted, and each page drawn on a sheet of its own.
#pragma once

#include "view/print/print_frame.h"
#include "view/print/print_progress.h"

class CPavelorDoc;
class QPrinter;

enum class PrintOutcome {
    Printed,
    Refused,    // nothing to print or the page too small: the user was told
    Cancelled,  // the user cancelled a dialog or the job: nothing is left of it
    Failed,     // the printer or file could not be started: the user was told
};

// The UI texts of printing.
namespace PrintTexts {
constexpr int kNoPrinter = 2390;  // no printer installed: the pages go to a PDF file
constexpr int kCannotStart = 2393;
constexpr int kPdfFilter = 2394;
constexpr int kPdfTitle = 2395;
constexpr int kPdfIsOwnFile = 3542;
constexpr int kPdfNotWritten = 3543;     // the earlier file is kept
constexpr int kPdfNotWrittenNew = 3625;  // no file was there
}  // namespace PrintTexts

// What the pages are for: the output the printer is set to (a printer, or a PDF file written
// whole or not at all), or a preview's pages, which never reach a file.
enum class PrintUse { Output, Preview };

// Applies the document's paper format, prepares the frame for the printer's printable area and
// prints every page, showing the pages done of pages in all; Cancel ends the job at the next
// page (a printer's job aborted, a PDF file not written). Nothing reaches the printer when the
// frame refuses the job or the printer cannot begin; the document's window then shows why. A
// PDF file is written beside its target and takes its name only once complete; it never
// replaces the design's own files; a failure is told with its reason, the earlier file kept.
// The progress is shown through `progress`, or without one in the dialog where the
// application has windows.
PrintOutcome PrintFramePages(PrintFrame& frame, CPavelorDoc& doc, QPrinter& printer,
                             PrintUse use = PrintUse::Output, PrintProgress* progress = nullptr);
// The same for a job of the kind.
PrintOutcome PrintJobPages(CPavelorDoc& doc, QPrinter& printer, PrintJobKind kind,
                           PrintUse use = PrintUse::Output, PrintProgress* progress = nullptr);
