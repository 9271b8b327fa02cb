// The kinds and modes of printing: which output a printed page shows, how a laying grid marks
// the colour of each piece, and which way round the tiler lays the plates.
#pragma once

// The output of a printed page, decided from the document's print flags in this order.
enum class PrintJobKind : int {
    InformationPages = 0,
    GridPages = 1,
    PalettePages = 2,
    Picture = 3,  // no flag set: the picture of the whole design
};

// What a laying grid writes in each piece (stored as an int in documents and settings).
enum class PrintLabelMode : int {
    ColourIndex = 0,  // the design colour index
    TileNumber = 1,   // the number of the equal tile-palette colour, or "?"
    Symbol = 2,       // the colour's symbol text in its own font
    ColourFill = 3,   // no text: the pieces are filled with their colours
};

// How the tiler lays a plate: face up as printed (direct), or face down on the grid, so that
// the grid shows the plate mirrored left to right (indirect). Stored as an int.
enum class LayingMethod : int {
    Direct = 0,
    Indirect = 1,
};
