// The kinds and modes of printing: which output a printed page shows and which way round the
// tiler lays the plates.
#pragma once

// PrintLabelMode, what a laying grid writes in each piece, is the model's (symbol images).
#include "model/palette/symbol_images.h"

// The output of a printed page, decided from the document's print flags in this order.
enum class PrintJobKind : int {
    InformationPages = 0,
    GridPages = 1,
    PalettePages = 2,
    Picture = 3,  // no flag set: the picture of the whole design
};

// How the tiler lays a plate: face up as printed (direct), or face down on the grid, so that
// the grid shows the plate mirrored left to right (indirect). Stored as an int.
enum class LayingMethod : int {
    Direct = 0,
    Indirect = 1,
};
