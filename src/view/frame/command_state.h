// The enabled and checked marks of every command, from a snapshot of the document's and the
// frame's state. A pure function, so the marks can be checked as a table without a window; the
// main frame applies it when a menu opens and after every command.
#pragma once

#include "document/document_records.h"
#include "model/raster/numeric.h"
#include "model/palette/symbol_images.h"
#include "view/commands/command_table.h"

#include <array>
#include <cstdint>
#include <optional>

class CPavelorDoc;

// What the update rules read.
struct CommandContext {
    bool design = false;
    bool undoEnabled = false;
    bool trianglesEnabled = false;
    bool texturedTilesOn = false;
    bool jointsShown = false;
    bool platesShown = false;
    bool rulers = false;
    SymbolDisplay display = SymbolDisplay::Colours;
    PavingPattern pattern = PavingPattern::Squares;
    std::array<int32_t, kEditToolCount> tools{};
    bool selectionCopied = false;
    bool selectionHasArea = false;  // the selection rectangle has a width and a height
    // The frame's part.
    int paletteDisplayMode = 1;
    bool tileBarVisible = false;
    bool designBarVisible = false;
    bool superpose = false;
    int lastPalCheck = -1;  // the checked palette-file item, -1 for none
    int uiLanguage = 0;
    std::array<bool, 4> recentFileHeld{};
};

struct CommandState {
    bool enabled = false;
    bool checked = false;
    friend bool operator==(const CommandState&, const CommandState&) = default;
};

// The document's part of the context (the frame's fields keep their defaults).
CommandContext DocumentContext(const CPavelorDoc& doc);

// The marks of a command. A command whose handler is not built (handled false) is disabled and
// unchecked whatever its rule says.
CommandState StateOfCommand(const Command& command, const CommandContext& context, bool handled);

// The tool a tool command switches; nothing for any other command.
std::optional<EditTool> ToolOfCommand(int command);
