// The paper of every print job: the document's PaperFormat setting turned into a page size
// and portrait orientation on a printer. The user's other print set-up choices (printer,
// copies, colour, duplex, margins, resolution, output file) are kept.
#pragma once

#include <QPageSize>

class QPrinter;

// The page size a PaperFormat asks for: A4, Letter, A3 and A2 by their standard sizes; A1 and
// A0 as custom sizes of 841 x 594 mm and 1189 x 841 mm (width x length, as the printers of
// the large sizes are asked for them). An invalid QPageSize for any other value.
QPageSize PageSizeOfPaperFormat(int format);

// Applies a PaperFormat to a printer: its page size (none for an unknown format) and portrait
// orientation. A null printer (none installed) changes nothing.
void SetPaperFormat(QPrinter* printer, int format);
