// Tool toggles on a document: sequences of tool commands and what stays on after each.
#include "view/commands/command_ids.h"
#include "view/frame/command_state.h"
#include "view/frame/tool_commands.h"
#include "window_test_support.h"

#include <vector>

namespace {

namespace C = CommandId;

class ToolCommandsTest : public WindowTest {};

// The tools that are on.
std::vector<EditTool> ToolsOn(const CPavelorDoc& doc) {
    // Walks every index below kEditToolCount and keeps those whose flag is nonzero, so the list is
    // in index order and each expected list below must follow that order.
    std::vector<EditTool> on;
    for (int i = 0; i < kEditToolCount; ++i)
        if (doc.Tool(EditTool(i))) on.push_back(EditTool(i));
    return on;
}

// One case: the commands run in order on a new document, the tools expected on afterwards and the
// value expected in doc.cutDivision.
struct Sequence {
    const char* name;
    std::vector<int> commands;
    std::vector<EditTool> on;
    int cutDivision;
};

TEST_F(ToolCommandsTest, SequencesLeaveAtMostOneTool) {
    const Sequence sequences[] = {
        {"fill twice", {C::ToolFill, C::ToolFill}, {}, 0},
        {"fill then eraser", {C::ToolFill, C::ToolEraser}, {EditTool::Eraser}, 0},
        {"cut halves on and off keeps its division", {C::ToolCutHalves, C::ToolCutHalves}, {}, 3},
        {"diagonal then quarters", {C::ToolCutDiagonal, C::ToolCutQuarters},
         {EditTool::CutQuarters}, 5},
        {"triangles then selection", {C::ToolCutTriangles, C::ToolSelection},
         {EditTool::Selection}, 6},
        {"measure width then height", {C::ToolMeasureWidth, C::ToolMeasureHeight},
         {EditTool::MeasureHeight}, 0},
        {"blend then no tool", {C::ToolBlend, C::ToolNone}, {}, 0},
        {"a command that is no tool", {C::ToolRecolour, C::FileSave}, {EditTool::Recolour}, 0},
    };
    // Each sequence gets its own document built the same way, so no tool or division carries over
    // from the case before.
    for (const Sequence& s : sequences) {
        CPavelorDoc doc;
        BuildDesign(doc, 6, 4, 3);
        for (int command : s.commands) {
            // ToolNone goes through SelectNoTool; every other command, tool or not, goes through
            // ToggleTool.
            if (command == C::ToolNone)
                SelectNoTool(doc);
            else
                ToggleTool(doc, command);
        }
        EXPECT_EQ(ToolsOn(doc), s.on) << s.name;
        EXPECT_EQ(doc.cutDivision, s.cutDivision) << s.name;
    }
}

TEST_F(ToolCommandsTest, ChoosingAToolForgetsTheCopyButKeepsTheStamp) {
    CPavelorDoc doc;
    BuildDesign(doc, 6, 4, 3);
    ToggleTool(doc, C::ToolSelection);
    // A copied selection with a rectangle and the text stamp on are set up before fill is chosen.
    doc.selectionCopied = 1;
    doc.selectionShape.rect = CRect{1, 1, 5, 4};
    doc.Tool(EditTool::TextStamp) = 1;
    ToggleTool(doc, C::ToolFill);
    EXPECT_EQ(doc.selectionCopied, 0);
    EXPECT_TRUE(doc.selectionShape.rect.IsRectEmpty());
    EXPECT_EQ(doc.Tool(EditTool::TextStamp), 1);
    EXPECT_EQ(doc.Tool(EditTool::Selection), 0);
    // Paste is judged through the command table with this document's context, so with the copy
    // gone it must come out disabled.
    const CommandState paste =
        StateOfCommand(*FindCommand(C::EditPaste), DocumentContext(doc), true);
    EXPECT_FALSE(paste.enabled);
}

// The selection and the measuring tools settle a pending blend before the toggle, the others
// after it; a refused blend is undone in either case and the toggle still happens.
TEST_F(ToolCommandsTest, ToggleCommitsAPendingBlend) {
    // Selection settles the blend before its toggle and fill after it, so both orders are run.
    for (int command : {C::ToolSelection, C::ToolFill}) {
        CPavelorDoc doc;
        BuildDesign(doc, 6, 4, 3);
        int asked = 0;
        // Counts the questions: the blend must be asked about exactly once, and the OK answer lets
        // it settle.
        doc.confirmBlend = [&] {
            ++asked;
            return kMessageOk;
        };
        doc.undo.blendPending = 1;
        ToggleTool(doc, command);
        EXPECT_EQ(asked, 1) << command;
        EXPECT_EQ(doc.undo.blendPending, 0) << command;
        EXPECT_EQ(ToolsOn(doc).size(), 1u) << command;
    }
}

}  // namespace
