// Every command with its handler's owner, its update rule and its label.
#include "view/commands/command_table.h"

#include "view/commands/command_ids.h"

#include <algorithm>
#include <array>

namespace {

using O = CommandOwner;
using U = CommandUpdate;
namespace C = CommandId;

// Builds one table entry at compile time. Entries given no text id keep -1, as do the commands
// that FindCommand makes for range members.
constexpr Command Cmd(int id, CommandOwner owner, CommandUpdate update, int textId = -1) {
    Command command;
    command.id = id;
    command.owner = owner;
    command.update = update;
    command.textId = textId;
    return command;
}

// Gives a Document-owned entry with no text id and the emptyHandler flag set; the table uses it
// for 32835 and 32959.
constexpr Command EmptyHandler(int id, CommandUpdate update) {
    Command command = Cmd(id, O::Document, update);
    command.emptyHandler = true;
    return command;
}

// Every paving item shares the Pattern update rule and carries the pattern it stands for, so that
// one rule can serve all eight items, each telling its own pattern apart.
constexpr Command PatternCmd(int id, PavingPattern pattern, int textId) {
    Command command = Cmd(id, O::Document, U::Pattern, textId);
    command.pattern = pattern;
    return command;
}

// The three display items share the SymbolDisplay update rule in the same way, each carrying the
// display it selects.
constexpr Command DisplayCmd(int id, SymbolDisplay display, int textId) {
    Command command = Cmd(id, O::Document, U::SymbolDisplay, textId);
    command.display = display;
    return command;
}

// A language item is labelled by the UI text of its own id.
constexpr Command LanguageCmd(int id, int language) {
    // The id is also the text id, so item 130 is labelled by UI text 130. The language value
    // stored here is what LanguageOfCommand returns.
    Command command = Cmd(id, O::Frame, U::Language, id);
    command.language = language;
    return command;
}

// FindCommand scans this array from the start and returns the first entry whose id matches, so an
// id listed twice would hide its later entry. An id listed here is found before any range is
// tried.
constexpr auto kCommands = std::to_array<Command>({
    // File
    Cmd(C::FileNew, O::Application, U::None, 30),
    Cmd(C::FileOpen, O::Application, U::None, 31),
    Cmd(C::ImportPicture, O::Application, U::None, 42),
    Cmd(C::FileSave, O::Document, U::NeedsDesign, 40),
    Cmd(C::FileSaveAs, O::Document, U::NeedsDesign, 41),
    Cmd(C::ExportDesign, O::Document, U::NeedsDesign, 34),
    Cmd(C::FilePrint, O::View, U::NeedsDesign, 35),
    Cmd(C::FilePrintPreview, O::View, U::NeedsDesign, 36),
    Cmd(C::FilePrintSetup, O::Application, U::NeedsDesign, 37),
    Cmd(C::Preferences, O::Document, U::NeedsDesign, 38),
    Cmd(C::AppExit, O::Application, U::None, 39),
    // Edit
    Cmd(C::Undo, O::Document, U::Undo, 50),
    Cmd(C::EditCopy, O::Document, U::Copy, 51),
    Cmd(C::EditPaste, O::Document, U::Paste, 52),
    Cmd(C::MirrorHorizontal, O::Document, U::Mirror, 54),
    Cmd(C::MirrorVertical, O::Document, U::Mirror, 55),
    Cmd(C::AddRowsColumns, O::Document, U::NeedsDesign, 57),
    Cmd(C::DeleteRowsColumns, O::Document, U::NeedsDesign, 58),
    // Processing
    Cmd(C::Resize, O::Document, U::NeedsDesign, 70),
    Cmd(C::ColourReduction, O::Document, U::NeedsDesign, 71),
    Cmd(C::Smoothing, O::Document, U::NeedsDesign, 72),
    Cmd(C::TriangleGeneration, O::Document, U::TriangleGeneration, 73),
    // Palette
    Cmd(C::ShowTilePalette, O::Frame, U::TilePaletteBar, 81),
    Cmd(C::ShowDesignPalette, O::Frame, U::DesignPaletteBar, 82),
    Cmd(C::HidePalettes, O::Frame, U::NoPaletteBar, 83),
    Cmd(C::OverlayMarks, O::Frame, U::OverlayMarks, 84),
    Cmd(C::TexturedTiles, O::Document, U::TexturedTiles, 86),
    Cmd(C::NewTilePalette, O::Document, U::NeedsDesign, 85),
    // Paving
    PatternCmd(C::PatternSquares, PavingPattern::Squares, 90),
    PatternCmd(C::PatternSquares45, PavingPattern::Squares45, 91),
    PatternCmd(C::PatternCrossedJoints, PavingPattern::CrossedJoints, 97),
    PatternCmd(C::PatternTriangles, PavingPattern::Triangles, 92),
    PatternCmd(C::PatternHexagons, PavingPattern::Hexagons, 93),
    PatternCmd(C::PatternCircles, PavingPattern::Circles, 94),
    PatternCmd(C::PatternScales1, PavingPattern::Scales1, 95),
    PatternCmd(C::PatternScales2, PavingPattern::Scales2, 96),
    // Design
    Cmd(C::Configuration, O::Document, U::None, 110),
    Cmd(C::Information, O::Document, U::NeedsDesign, 111),
    DisplayCmd(C::DisplayColours, SymbolDisplay::Colours, 113),
    DisplayCmd(C::DisplaySymbols, SymbolDisplay::Symbols, 114),
    DisplayCmd(C::DisplayColoursAndSymbols, SymbolDisplay::ColoursAndSymbols, 115),
    Cmd(C::PrintGrids, O::Document, U::NeedsDesign, 116),
    Cmd(C::OrderForm, O::Document, U::NeedsDesign, 117),
    // Language (Windows language ids; Arabic's files and help folder are named 180)
    LanguageCmd(130, 1036),
    LanguageCmd(131, 1033),
    LanguageCmd(132, 1040),
    LanguageCmd(134, 1031),
    LanguageCmd(135, 1043),
    LanguageCmd(136, 1046),
    LanguageCmd(137, 1030),
    LanguageCmd(138, 1035),
    LanguageCmd(139, 2068),
    LanguageCmd(140, 1053),
    LanguageCmd(141, 1045),
    LanguageCmd(142, 1032),
    LanguageCmd(143, 0x180),
    LanguageCmd(144, 1081),
    LanguageCmd(145, 2052),
    LanguageCmd(146, 1042),
    LanguageCmd(147, 1054),
    LanguageCmd(148, 1041),
    LanguageCmd(149, 1034),
    LanguageCmd(150, 2058),
    LanguageCmd(151, 1037),
    LanguageCmd(152, 1049),
    // Help
    Cmd(C::HelpTopics, O::Frame, U::None, 160),
    Cmd(C::OrderingHelp, O::Document, U::None, 164),
    Cmd(C::UserForums, O::Document, U::None, 163),
    Cmd(C::WebSite, O::Document, U::None, 161),
    Cmd(C::About, O::Application, U::None, 162),
    // Display switches of the tool bar
    Cmd(C::ZoomIn, O::Document, U::NeedsDesign, 2240),
    Cmd(C::ZoomOut, O::Document, U::NeedsDesign, 2241),
    Cmd(C::ToggleJoints, O::Document, U::Joints, 2242),
    Cmd(C::TogglePlates, O::Document, U::PlateOutlines, 2243),
    Cmd(C::ToggleRulers, O::Document, U::Rulers),
    // Editing tools
    Cmd(C::ToolSelection, O::Document, U::Tool, 2244),
    Cmd(C::ToolCutWhole, O::Document, U::Tool, 2245),
    Cmd(C::ToolCutHalves, O::Document, U::Tool, 2246),
    Cmd(C::ToolCutDiagonal, O::Document, U::Tool, 2247),
    Cmd(C::ToolCutQuarters, O::Document, U::Tool, 2248),
    Cmd(C::ToolCutTriangles, O::Document, U::Tool, 2249),
    Cmd(C::ToolBlend, O::Document, U::Tool, 2250),
    Cmd(C::ToolRemoveRestore, O::Document, U::Tool, 2251),
    Cmd(C::ToolFill, O::Document, U::Tool, 2252),
    Cmd(C::ToolRecolour, O::Document, U::Tool, 2253),
    Cmd(C::ToolEraser, O::Document, U::Tool, 2254),
    Cmd(C::TextTool, O::Document, U::NeedsDesign, 2255),
    Cmd(C::ToolNone, O::Document, U::ToolNone, 2256),
    Cmd(C::ToolMeasureWidth, O::Document, U::Tool, 2257),
    Cmd(C::ToolMeasureHeight, O::Document, U::Tool, 2258),
    Cmd(C::ToolTexture, O::Document, U::Tool, 2259),
    // Sent by the program itself or by no entry
    Cmd(C::DeleteGalleryItem, O::Document, U::NeedsDesign),
    Cmd(C::OpenTilePaletteFile, O::Document, U::NeedsDesign),
    Cmd(C::SaveTilePalette, O::Document, U::NeedsDesign),
    Cmd(C::FilePrintDirect, O::View, U::None),
    Cmd(C::ContextHelp, O::Frame, U::None),
    Cmd(C::Help, O::Frame, U::None),
    Cmd(C::DefaultHelp, O::Frame, U::None),
    // Kept ids
    EmptyHandler(C::Reserved32835, U::NeedsDesign),
    EmptyHandler(C::Reserved32959, U::None),
    Cmd(C::InsertKey, O::Nobody, U::None),
    Cmd(C::Reserved32971, O::Nobody, U::None, 170),
    Cmd(C::Reserved32972, O::Nobody, U::None, 171),
});

// Describes a block of count ids starting at first, all with one owner and one update rule. Its
// members carry no label, because FindCommand builds them through Cmd without a text id.
constexpr CommandRange Range(int first, int count, CommandOwner owner, CommandUpdate update) {
    CommandRange range;
    range.first = first;
    range.count = count;
    range.owner = owner;
    range.update = update;
    return range;
}

// In the order of the k...Range indices of the header.
constexpr auto kRanges = std::to_array<CommandRange>({
    // One id per palette-file item the Palette menu can hold, and no more.
    Range(C::PaletteFileFirst, C::PaletteFileCount, O::Document, U::PaletteFile),
    Range(C::DesignPaletteButtonFirst, C::PaletteButtonCount, O::Frame, U::None),
    Range(C::TilePaletteButtonFirst, C::PaletteButtonCount, O::Frame, U::None),
    Range(C::RecentFileFirst, C::RecentFileCount, O::Application, U::RecentFile),
});

}  // namespace

// Gives a view of the static array, so the span stays valid for the whole run.
std::span<const Command> Commands() {
    return kCommands;
}

std::span<const CommandRange> CommandRanges() {
    return kRanges;
}

// Looks in the table first, then in each range in kRanges order. A range member comes back as a
// fresh Command with that range's owner and update rule; for example, 57617, the second
// recent-file id, gives an Application entry with U::RecentFile. An id found in neither gives
// nullopt.
std::optional<Command> FindCommand(int id) {
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [id](const Command& command) { return command.id == id; });
    // The entry is returned by value, so callers never hold a reference into the table.
    if (found != kCommands.end()) return *found;
    for (const CommandRange& range : kRanges) {
        if (range.contains(id)) return Cmd(id, range.owner, range.update);
    }
    return std::nullopt;
}

// Maps a palette-file menu index to its command id using the range's own first id and count: 0
// gives 31923 and 31 gives 31954, while a negative index or one of 32 or more gives -1.
int PaletteFileCommand(int index) {
    const CommandRange& range = kRanges[kPaletteFileRange];
    return index >= 0 && index < range.count ? range.first + index : -1;
}

// The reverse mapping: 31925 gives index 2, and an id outside the palette-file range gives -1.
int PaletteFileIndex(int command) {
    const CommandRange& range = kRanges[kPaletteFileRange];
    return range.contains(command) ? command - range.first : -1;
}

// Uses the same lookup as any other command, so only an entry with the Language update rule
// counts. For example, 149 gives 1034, while a non-language id or an unknown id gives 0.
int LanguageOfCommand(int command) {
    const std::optional<Command> found = FindCommand(command);
    return found && found->update == U::Language ? found->language : 0;
}
