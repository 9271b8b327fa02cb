// The table of the information dialog: one row per colour in use with its reference on its own
// colour, its label, its five piece counts and its cost, under a heading row and above a row
// of totals.
#pragma once

class CGridCtrl;
class CPavelorDoc;

// Fills the grid from the document's last count (every cell centred and read-only).
void FillInformationGrid(CGridCtrl& grid, const CPavelorDoc& doc);
