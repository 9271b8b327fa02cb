/*
 * Switches the editing tools on and off in the document, committing the pending change in an order
 * set by the tool. ToggleTool reads the tool's state, clears every tool, then sets only that one
 * to the opposite, so at most one tool stays on.
 */
#include "view/frame/tool_commands.h"

#include "document/pavelor_doc.h"
#include "model/raster/tile_raster.h"
#include "view/commands/command_ids.h"
#include "view/frame/command_state.h"

namespace {

// The piece layout a cut tool cuts into; -1 for the other tools.
int CutDivisionOf(EditTool tool) {
    switch (tool) {
    case EditTool::CutWhole: return int(TileDivision::Whole);
    case EditTool::CutHalves: return int(TileDivision::HalvesHorizontal);
    case EditTool::CutDiagonal: return int(TileDivision::HalvesRising);
    case EditTool::CutQuarters: return int(TileDivision::Quarters);
    case EditTool::CutTriangles: return int(TileDivision::Triangles);
    default: return -1;
    }
}

bool CommitsFirst(EditTool tool) {
    return tool == EditTool::Selection || tool == EditTool::MeasureWidth ||
           tool == EditTool::MeasureHeight;
}

}  // namespace

void ToggleTool(CPavelorDoc& doc, int command) {
    const std::optional<EditTool> tool = ToolOfCommand(command);
    if (!tool) return;
    // The selection and measuring tools commit before switching; the others commit after, at the
    // end of the function.
    if (CommitsFirst(*tool)) doc.Commit();
    // Read before ClearEditTools, so that the toggle follows the tool's state from before the
    // clear: 1 leaves every tool off, 0 turns this one on.
    const int32_t old = doc.Tool(*tool);
    doc.ClearEditTools();
    doc.Tool(*tool) = old == 0 ? 1 : 0;
    const int division = CutDivisionOf(*tool);
    // Only the cut tools change cutDivision; every other tool leaves the last layout in place.
    if (division >= 0) doc.cutDivision = division;
    if (!CommitsFirst(*tool)) doc.Commit();
}

void SelectNoTool(CPavelorDoc& doc) {
    doc.Commit();
    doc.ClearEditTools();
}
