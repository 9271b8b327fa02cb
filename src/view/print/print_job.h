// One print job on a QPrinter (a printer, a PDF file or a preview): the document's paper format
// applied, the pages counted, and each page drawn on a sheet of its own.
#pragma once

#include "view/print/print_frame.h"

class CPavelorDoc;
class QPrinter;

enum class PrintOutcome {
    Printed,
    Refused,    // nothing to print or the page too small: the user was told
    Cancelled,  // the user cancelled a dialog
    Failed,     // the printer or file could not be started: the user was told
};

// The UI texts of printing.
namespace PrintTexts {
constexpr int kNoPrinter = 2390;  // no printer installed: the pages go to a PDF file
constexpr int kCannotStart = 2393;
constexpr int kPdfFilter = 2394;
constexpr int kPdfTitle = 2395;
}  // namespace PrintTexts

// Applies the document's paper format, prepares the frame for the printer's printable area and
// prints every page. Nothing reaches the printer when the frame refuses the job or the printer
// cannot begin; the document's window then shows why.
PrintOutcome PrintFramePages(PrintFrame& frame, CPavelorDoc& doc, QPrinter& printer);
// The same for a job of the kind.
PrintOutcome PrintJobPages(CPavelorDoc& doc, QPrinter& printer, PrintJobKind kind);
