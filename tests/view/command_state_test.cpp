// The enabled and checked marks of the commands as a table of states, and every command of
// the table checked with no design loaded.
#include "view/commands/command_ids.h"
#include "view/commands/command_table.h"
#include "view/frame/command_state.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace C = CommandId;

// A context with a design loaded and every other field left at its default; most cases start from
// it.
CommandContext WithDesign() {
    CommandContext c;
    c.design = true;
    return c;
}

// Marks the tool's slot in tools, indexed by the enum's value, on top of a loaded design.
CommandContext WithTool(EditTool tool) {
    CommandContext c = WithDesign();
    c.tools[size_t(tool)] = 1;
    return c;
}

// The name is only printed on a failure; expected is compared whole against StateOfCommand's
// result.
struct StateCase {
    const char* name;
    CommandContext context;
    int command;
    CommandState expected;  // {enabled, checked}
};

// Takes the context by value, so the change applies to a copy; a table entry can thus derive a
// variant inline from WithDesign or an empty context.
CommandContext Set(CommandContext c, const std::function<void(CommandContext&)>& change) {
    change(c);
    return c;
}

// Cases built on CommandContext{} have no design, so only commands that need none, such as opening
// a file, the languages and the recent files, appear there.
const StateCase kCases[] = {
    {"save needs a design", WithDesign(), C::FileSave, {true, false}},
    {"open needs nothing", CommandContext{}, C::FileOpen, {true, false}},
    {"no tool checked with none on", WithDesign(), C::ToolNone, {true, true}},
    {"no tool unchecked with fill on", WithTool(EditTool::Fill), C::ToolNone, {true, false}},
    {"the text stamp is no tool", WithTool(EditTool::TextStamp), C::ToolNone, {true, true}},
    {"fill checked when on", WithTool(EditTool::Fill), C::ToolFill, {true, true}},
    {"eraser unchecked when fill on", WithTool(EditTool::Fill), C::ToolEraser, {true, false}},
    {"cut halves checked", WithTool(EditTool::CutHalves), C::ToolCutHalves, {true, true}},
    {"texture tool checked", WithTool(EditTool::Texture), C::ToolTexture, {true, true}},
    {"copy needs the selection tool", WithDesign(), C::EditCopy, {false, false}},
    {"copy with the selection tool", WithTool(EditTool::Selection), C::EditCopy, {true, false}},
    {"paste needs a copy", WithTool(EditTool::Selection), C::EditPaste, {false, false}},
    {"paste after a copy",
     Set(WithTool(EditTool::Selection), [](CommandContext& c) { c.selectionCopied = true; }),
     C::EditPaste, {true, false}},
    {"paste without the selection tool",
     Set(WithDesign(), [](CommandContext& c) { c.selectionCopied = true; }), C::EditPaste,
     {false, false}},
    {"mirror needs an area", WithDesign(), C::MirrorHorizontal, {false, false}},
    {"mirror with an area",
     Set(WithDesign(), [](CommandContext& c) { c.selectionHasArea = true; }), C::MirrorVertical,
     {true, false}},
    {"hexagons checked",
     Set(WithDesign(), [](CommandContext& c) { c.pattern = PavingPattern::Hexagons; }),
     C::PatternHexagons, {true, true}},
    {"squares unchecked in hexagons",
     Set(WithDesign(), [](CommandContext& c) { c.pattern = PavingPattern::Hexagons; }),
     C::PatternSquares, {true, false}},
    {"joints checked", Set(WithDesign(), [](CommandContext& c) { c.jointsShown = true; }),
     C::ToggleJoints, {true, true}},
    {"plates unchecked", WithDesign(), C::TogglePlates, {true, false}},
    {"symbols display checked",
     Set(WithDesign(), [](CommandContext& c) { c.display = SymbolDisplay::Symbols; }),
     C::DisplaySymbols, {true, true}},
    {"colours display unchecked in symbols",
     Set(WithDesign(), [](CommandContext& c) { c.display = SymbolDisplay::Symbols; }),
     C::DisplayColours, {true, false}},
    {"undo follows the document",
     Set(WithDesign(), [](CommandContext& c) { c.undoEnabled = true; }), C::Undo, {true, false}},
    {"undo off", WithDesign(), C::Undo, {false, false}},
    {"triangles follow the document", WithDesign(), C::TriangleGeneration, {false, false}},
    {"tile bar checked in its mode",
     Set(WithDesign(), [](CommandContext& c) { c.tileBarVisible = true; }), C::ShowTilePalette,
     {true, true}},
    {"tile bar unchecked in another mode",
     Set(WithDesign(),
         [](CommandContext& c) {
             // The bar is shown but in display mode 2, so the tile palette command must stay
             // unchecked: showing the bar alone does not check it.
             c.tileBarVisible = true;
             c.paletteDisplayMode = 2;
         }),
     C::ShowTilePalette, {true, false}},
    {"no bar checked with both hidden", WithDesign(), C::HidePalettes, {true, true}},
    {"design bar checked",
     Set(WithDesign(), [](CommandContext& c) { c.designBarVisible = true; }),
     C::ShowDesignPalette, {true, true}},
    {"labels checked", Set(WithDesign(), [](CommandContext& c) { c.superpose = true; }),
     C::OverlayMarks, {true, true}},
    {"French checked in French", Set(CommandContext{}, [](CommandContext& c) { c.uiLanguage = 1036; }),
     C::LanguageFrench, {true, true}},
    {"English unchecked in French",
     Set(CommandContext{}, [](CommandContext& c) { c.uiLanguage = 1036; }), C::LanguageEnglish,
     {true, false}},
    {"Arabic checked by 0x180",
     Set(CommandContext{}, [](CommandContext& c) { c.uiLanguage = 0x180; }), 143, {true, true}},
    {"first recent file held",
     Set(CommandContext{}, [](CommandContext& c) { c.recentFileHeld[0] = true; }),
     C::RecentFileFirst, {true, false}},
    {"second recent file empty",
     Set(CommandContext{}, [](CommandContext& c) { c.recentFileHeld[0] = true; }),
     C::RecentFileFirst + 1, {false, false}},
};

// The third argument true runs every case as if the command had a handler. The test at the end of
// the file passes false instead. A case whose id is missing from the table ends the whole test
// through the ASSERT.
TEST(CommandState, FollowsTheStateTable) {
    for (const StateCase& c : kCases) {
        const std::optional<Command> command = FindCommand(c.command);
        ASSERT_TRUE(command) << c.name;
        EXPECT_EQ(StateOfCommand(*command, c.context, true), c.expected) << c.name;
    }
}

// Without a design every command that needs one is disabled and none is checked but the
// language of the UI; the commands that need nothing stay enabled.
TEST(CommandState, NoDesignDisablesEveryDesignCommand) {
    // The design flag stays false. Each field set here would check its command with a design
    // loaded, so each must stay ineffective without one.
    CommandContext none;
    none.jointsShown = true;  // states that would check if a design were loaded
    none.superpose = true;
    none.tileBarVisible = true;
    none.tools[size_t(EditTool::Fill)] = 1;
    for (const Command& command : Commands()) {
        const CommandState state = StateOfCommand(command, none, true);
        // The command's update kind decides the expectation: kinds None and Language stay enabled,
        // and every other kind must be disabled.
        switch (command.update) {
        case CommandUpdate::None:
        case CommandUpdate::Language:
            EXPECT_TRUE(state.enabled) << command.id;
            break;
        default:
            EXPECT_FALSE(state.enabled) << command.id;
        }
        // Only commands of the ToolNone kind have their mark tested here.
        if (command.update == CommandUpdate::ToolNone) {
            EXPECT_FALSE(state.checked);
        }
    }
}

// With a design and joints shown, a command without a handler must still give the default
// CommandState, neither enabled nor checked.
TEST(CommandState, CommandsWithoutHandlerStayDisabled) {
    const CommandContext design = Set(WithDesign(), [](CommandContext& c) { c.jointsShown = true; });
    for (const Command& command : Commands())
        EXPECT_EQ(StateOfCommand(command, design, false), CommandState{}) << command.id;
}

// Every command of the Tool kind must map to a tool through ToolOfCommand. Its button is checked
// when only that tool's slot is set. The count is kept for the check at the end.
TEST(CommandState, EveryToolButtonNamesItsOwnTool) {
    int tools = 0;
    for (const Command& command : Commands()) {
        if (command.update != CommandUpdate::Tool) continue;
        const std::optional<EditTool> tool = ToolOfCommand(command.id);
        ASSERT_TRUE(tool) << command.id;
        ++tools;
        EXPECT_TRUE(StateOfCommand(command, WithTool(*tool), true).checked) << command.id;
    }
    // The text stamp has no tool button, so the count is one less than kEditToolCount. An earlier
    // case shows the no tool command stays checked while the stamp is on.
    EXPECT_EQ(tools, kEditToolCount - 1);  // every tool but the text stamp
}

}  // namespace
