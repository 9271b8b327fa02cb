// The commands that report on a design: information (32829), laying grids (32780) and
// export (32836), and the printing of the pages the document's print commands flag.
#pragma once

class CMainFrame;
class CPavelorDoc;

// Binds the commands and gives the document its way to print flagged pages (on the default
// printer, or into a PDF file without one) and the palette editor's Print button.
void BindReportCommands(CMainFrame& frame, CPavelorDoc& doc);
