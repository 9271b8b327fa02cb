// The paper of every print job: the document's PaperFormat setting turned into a page size
// and portrait orientation on a printer. The user's other print set-up choices (printer,
// copies, colour, duplex, margins, resolution, output file) are kept.
#pragma once

#include <QPageSize>

class QPrinter;

// The page size a PaperFormat asks for, each by its standard size (A1 594 x 841 mm, A0
// 841 x 1189 mm, width x length, like the others upright). An invalid QPageSize for any
// other value.
QPageSize PageSizeOfPaperFormat(int format);

// Applies a PaperFormat to a printer: its page size (none for an unknown format) and portrait
// orientation. A null printer (none installed) changes nothing.
void SetPaperFormat(QPrinter* printer, int format);
