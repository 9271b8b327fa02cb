// The symbol images of the tile sizes a zoom step goes to next, made while the program waits
// for the user, so that the drawing after the step need not make them. Each build is kept with
// everything it was made from; it is taken only where all of that is as it is now.
#pragma once

#include "model/palette/palette.h"
#include "model/palette/symbol_images.h"

#include <array>
#include <memory>
#include <optional>

class CPavelorDoc;

// What the symbol images of a tile size are made from, but for the tile size itself.
struct SymbolInputs {
    // The display, the labels' mode and counts, the pattern and its joints.
    struct Choices {
        SymbolDisplay display = SymbolDisplay::Colours;
        PrintLabelMode mode = PrintLabelMode::ColourIndex;
        std::array<int, 5> numbers{};  // colours, tile colours, pattern, joint, length tile
        bool operator==(const Choices&) const = default;
    } choices;
    // The design palette's colours, symbols and their fonts; the tile palette's colours.
    std::array<PaletteTable, 2> colours{};
    std::array<QString, 256> symbols;
    std::array<LogFontRecord, 256> fonts;
    // The pieces of each colour per class, as the statistics count them.
    std::array<std::array<int32_t, 256>, 5> counts{};

    static SymbolInputs Of(const CPavelorDoc& doc);
    bool SameAs(const SymbolInputs& other) const;
};

class SymbolImagesAhead {
  public:
    // Puts a kept build for the document's zoom and these inputs into the design palette, and
    // keeps the images it held in its place; false when there is none.
    bool TakeFor(CPavelorDoc& doc, const SymbolInputs& now);
    // The design palette's images were made for this tile size from these inputs.
    void NoteCurrent(int tileSize, const SymbolInputs& inputs);
    // Makes the images of one of the sizes next to the document's zoom that no build holds
    // yet; true when another remains to be made. Nothing is made while the document's
    // statistics may be stale.
    bool BuildNext(const CPavelorDoc& doc, SymbolTextRasteriser& rasteriser);

  private:
    struct Build {
        int tileSize = 0;
        std::optional<SymbolInputs> inputs;
        std::unique_ptr<C2Palette> images;
    };
    bool Holds(const Build& build, int tileSize, const SymbolInputs& inputs) const {
        return build.images && build.tileSize == tileSize && build.inputs &&
               build.inputs->SameAs(inputs);
    }

    int currentSize_ = 0;
    std::optional<SymbolInputs> current_;
    std::array<Build, 2> builds_;
};
