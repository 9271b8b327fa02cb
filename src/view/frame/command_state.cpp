/*
 * Turns document state into the enabled and checked states of menu and toolbar commands.
 * DocumentContext copies the flags it needs from a CPavelorDoc into a CommandContext snapshot.
 * StateOfCommand then uses each command's update kind to pick which snapshot fields enable it and
 * which check it. Tool commands are matched to edit tools through a fixed table. A command the
 * caller did not handle gets the default state.
 */
#include "view/frame/command_state.h"

#include "document/pavelor_doc.h"
#include "view/commands/command_ids.h"

#include <algorithm>
#include <utility>

namespace {

namespace C = CommandId;

// Maps each tool command id to its tool. TextStamp has no entry, so ToolOfCommand never yields it.
constexpr std::pair<int, EditTool> kToolCommands[] = {
    {C::ToolSelection, EditTool::Selection},
    {C::ToolMeasureWidth, EditTool::MeasureWidth},
    {C::ToolMeasureHeight, EditTool::MeasureHeight},
    {C::ToolFill, EditTool::Fill},
    {C::ToolEraser, EditTool::Eraser},
    {C::ToolRecolour, EditTool::Recolour},
    {C::ToolBlend, EditTool::Blend},
    {C::ToolRemoveRestore, EditTool::RemoveRestore},
    {C::ToolCutWhole, EditTool::CutWhole},
    {C::ToolCutHalves, EditTool::CutHalves},
    {C::ToolCutDiagonal, EditTool::CutDiagonal},
    {C::ToolCutQuarters, EditTool::CutQuarters},
    {C::ToolCutTriangles, EditTool::CutTriangles},
    {C::ToolTexture, EditTool::Texture},
};

// True when any tool other than the text stamp is on, so the no-tool command's check ignores a
// pending stamp.
bool AnyToolOn(const CommandContext& c) {
    for (int i = 0; i < kEditToolCount; ++i)
        if (EditTool(i) != EditTool::TextStamp && c.tools[size_t(i)] != 0) return true;
    return false;
}

bool ToolOn(const CommandContext& c, EditTool tool) {
    return c.tools[size_t(tool)] != 0;
}

}  // namespace

std::optional<EditTool> ToolOfCommand(int command) {
    for (const auto& [id, tool] : kToolCommands)
        if (id == command) return tool;
    return std::nullopt;
}

CommandContext DocumentContext(const CPavelorDoc& doc) {
    CommandContext c;
    c.design = doc.designLoaded != 0;
    c.undoEnabled = doc.OnUpdateEditUndo();
    c.trianglesEnabled = doc.OnUpdateGenerateTriangles();
    // OnUpdateTexturedTiles reports the checked state through the pointer; its return value is not
    // used here.
    bool textured = false;
    doc.OnUpdateTexturedTiles(&textured);
    c.texturedTilesOn = textured;
    c.jointsShown = doc.jointsShown != 0;
    c.platesShown = doc.platesShown != 0;
    c.rulers = doc.settings.rulers != 0;
    c.display = SymbolDisplay(doc.settings.affichage);
    c.pattern = doc.pavingPattern;
    c.tools = doc.tools;
    c.selectionCopied = doc.selectionCopied != 0;
    const CRect& r = doc.selectionShape.rect;
    // A selection with zero width or zero height counts as having no area: a rect of 3,3,3,10
    // leaves Mirror disabled.
    c.selectionHasArea = r.left != r.right && r.top != r.bottom;
    c.superpose = doc.settings.superpose != 0;
    c.lastPalCheck = doc.settings.lastPalCheck;
    return c;
}

CommandState StateOfCommand(const Command& command, const CommandContext& c, bool handled) {
    // Commands the caller did not handle get the default state, whatever their update kind.
    if (!handled) return {};
    const bool d = c.design;
    using U = CommandUpdate;
    switch (command.update) {
    case U::None:
        // The first member is the enabled state and the second the checked state.
        return {true, false};
    case U::RecentFile: {
        // Recent-file ids count up from RecentFileFirst, so RecentFileFirst + 2 reads
        // recentFileHeld[2]. An index outside the list disables the entry instead of reading past
        // it.
        const int index = command.id - C::RecentFileFirst;
        const bool held = index >= 0 && index < int(c.recentFileHeld.size()) &&
                          c.recentFileHeld[size_t(index)];
        return {held, false};
    }
    case U::NeedsDesign:
        return {d, false};
    case U::Undo:
        return {c.undoEnabled, false};
    case U::TriangleGeneration:
        return {c.trianglesEnabled, false};
    case U::TexturedTiles:
        return {d, c.texturedTilesOn};
    case U::Joints:
        return {d, c.jointsShown};
    case U::PlateOutlines:
        return {d, c.platesShown};
    case U::Rulers:
        return {d, c.rulers};
    case U::SymbolDisplay:
        return {d, c.display == command.display};
    case U::Tool: {
        const std::optional<EditTool> tool = ToolOfCommand(command.id);
        return {d, tool && ToolOn(c, *tool)};
    }
    case U::ToolNone:
        // Checked only when a design is loaded and no tool is on besides the text stamp.
        return {d, d && !AnyToolOn(c)};
    case U::Copy:
        return {d && ToolOn(c, EditTool::Selection), false};
    case U::Paste:
        return {d && ToolOn(c, EditTool::Selection) && c.selectionCopied, false};
    case U::Mirror:
        return {d && c.selectionHasArea, false};
    case U::Pattern:
        return {d, c.pattern == command.pattern};
    case U::TilePaletteBar:
        // Checked only when the tile bar is visible and the palette display mode is 1.
        return {d, c.tileBarVisible && c.paletteDisplayMode == 1};
    case U::DesignPaletteBar:
        return {d, c.designBarVisible};
    case U::NoPaletteBar:
        return {d, !c.tileBarVisible && !c.designBarVisible};
    case U::OverlayMarks:
        return {d, c.superpose};
    case U::Language:
        return {true, c.uiLanguage == command.language};
    case U::PaletteFile:
        // Checks the palette-file command whose id equals lastPalCheck.
        return {true, command.id == c.lastPalCheck};
    }
    // Reached only for an update value outside the listed cases.
    return {};
}
