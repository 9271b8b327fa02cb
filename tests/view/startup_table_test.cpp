// The program as it starts, checked against the command vocabulary: the label of every menu
// item in English and in French, the enabled and checked marks of every command with no design
// and with one, the Insert key, and the tools that only the tool bar reaches.
#include "window_test_support.h"

#include "model/text/text_language.h"
#include "model/text/text_table.h"
#include "view/app/pavelor_app.h"
#include "view/commands/command_ids.h"
#include "view/commands/command_table.h"
#include "view/frame/main_frame.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>

#include <gtest/gtest.h>

#include <set>

namespace {

namespace C = CommandId;

// Walks a built menu beside the item it was built from and reports each label that differs
// from the UI text of its id. The lists filled at run time are skipped.
void CheckLabels(QMenu* menu, const MenuItem& item, const std::string& language) {
    if (item.textId >= 0) {
        EXPECT_EQ(menu->title(), LoadText(item.textId))
            << "menu text " << item.textId << " in " << language;
    }
    const QList<QAction*> actions = menu->actions();
    qsizetype at = 0;
    for (const MenuItem& child : item.items) {
        if (child.kind == MenuItemKind::List) {
            if (child.id == C::RecentFileFirst) at += child.listCount;
            continue;
        }
        ASSERT_LT(at, actions.size()) << "menu text " << item.textId << " ends early";
        QAction* action = actions[at++];
        switch (child.kind) {
        case MenuItemKind::Separator:
            EXPECT_TRUE(action->isSeparator()) << "in menu " << item.textId;
            break;
        case MenuItemKind::Popup:
            ASSERT_NE(action->menu(), nullptr) << "sub-menu " << child.textId;
            CheckLabels(action->menu(), child, language);
            break;
        case MenuItemKind::Command:
            EXPECT_EQ(action->text(), LoadText(child.textId))
                << "item " << child.id << " in " << language;
            break;
        case MenuItemKind::List:
            break;
        }
    }
}

void CheckAllLabels(CMainFrame& frame, const std::string& language) {
    for (size_t position = 0; position < MainMenu().items.size(); ++position)
        CheckLabels(frame.Popup(int(position)), MainMenu().items[position], language);
}

TEST_F(WindowTest, EveryMenuItemShowsTheTextOfItsIdInEnglishAndFrench) {
    PavelorSession session;
    CMainFrame& frame = session.Frame();
    CheckAllLabels(frame, "English");
    // The language command relabels every item, and back.
    ASSERT_TRUE(frame.RunCommand(C::LanguageFrench));
    EXPECT_EQ(GetUiLanguage(), 0x40C);
    CheckAllLabels(frame, "French");
    EXPECT_EQ(frame.Action(C::FileOpen)->text(), LoadText(31));
    EXPECT_EQ(frame.Action(C::Undo)->text(), LoadText(50));
    ASSERT_TRUE(frame.RunCommand(C::LanguageEnglish));
    CheckAllLabels(frame, "English again");
}

// The commands that other parts of the program bind to their handlers; until then they stay
// disabled. Remove a command here once it is bound: the test then holds it to its rule.
const std::set<int> kAwaitingHandlers = {};
bool AwaitsHandler(int command) {
    return kAwaitingHandlers.count(command) != 0 ||
           CommandRanges()[kPaletteFileRange].contains(command);
}

// The commands that reach no handler at all (they are ignored, so disabled).
const std::set<int> kNoHandler = {C::InsertKey, C::Reserved32971, C::Reserved32972};

// What the update rules give at start-up, as the command tables of the program list them:
// Squares, joints shown, colours only, labels over the swatches, textured tiles on, no tool, no
// change to undo, no selection, no recent file; no palette bar before a design, the tile palette
// bar with one. A mark follows its state with or without a design (only "no tool" needs one).
struct Expected {
    CommandState noDesign;
    CommandState withDesign;
};

Expected ExpectedAtStartUp(int id) {
    const CommandState off{false, false}, on{true, false}, checked{true, true};
    const CommandState offChecked{false, true};
    static const std::set<int> needsDesign = {
        32772, 32774, 32775, 32780, 32781, 32783, 32784, 32785, 32792, 32828, 32829, 32834,
        32835, 32836, 32842, 32843, 32888, 32907, 57603, 57604, 57606, 57607, 57609};
    // Checked in the start-up state with and without a design.
    static const std::set<int> checkedAlways = {C::ToggleJoints, C::ToggleRulers, C::DisplayColours,
                                                C::PatternSquares, C::OverlayMarks,
                                                C::TexturedTiles};
    // Unchecked in the start-up state with and without a design.
    static const std::set<int> uncheckedAlways = {
        C::TogglePlates,        C::DisplaySymbols,
        C::DisplayColoursAndSymbols,                  C::ToolSelection,
        C::ToolMeasureWidth,    C::ToolMeasureHeight, C::ToolFill,
        C::ToolEraser,          C::ToolRecolour,      C::ToolBlend,
        C::ToolRemoveRestore,   C::ToolCutWhole,      C::ToolCutHalves,
        C::ToolCutDiagonal,     C::ToolCutQuarters,   C::ToolCutTriangles,
        C::ToolTexture,         C::PatternSquares45,  C::PatternCircles,
        C::PatternTriangles,    C::PatternHexagons,   C::PatternScales1,
        C::PatternScales2,      C::PatternCrossedJoints,                  C::ShowDesignPalette,
        C::TriangleGeneration,  // enabled in Squares
    };
    // Enabled only by a change, a selection, a copy or a held recent file.
    static const std::set<int> needMore = {C::Undo, C::EditCopy, C::EditPaste,
                                           C::MirrorHorizontal, C::MirrorVertical};
    if (kNoHandler.count(id)) return {off, off};
    if (needsDesign.count(id)) return {off, on};
    if (checkedAlways.count(id)) return {offChecked, checked};
    if (uncheckedAlways.count(id)) return {off, on};
    if (id == C::ToolNone) return {off, checked};
    if (id == C::ShowTilePalette) return {off, checked};
    if (id == C::HidePalettes) return {offChecked, on};
    if (needMore.count(id) || CommandRanges()[kRecentFileRange].contains(id)) return {off, off};
    if (LanguageOfCommand(id) != 0) {
        const CommandState language = id == C::LanguageEnglish ? checked : on;
        return {language, language};
    }
    // Every other command has no update rule: always enabled.
    return {on, on};
}

void CheckStates(const CMainFrame& frame, bool design) {
    std::vector<int> ids;
    for (const Command& command : Commands()) ids.push_back(command.id);
    for (const CommandRange& range : CommandRanges())
        for (int id = range.first; id <= range.last(); ++id) ids.push_back(id);
    for (const int id : ids) {
        const Expected expected = ExpectedAtStartUp(id);
        const CommandState rule = design ? expected.withDesign : expected.noDesign;
        const CommandState state = frame.StateOf(id);
        if (AwaitsHandler(id)) {
            EXPECT_TRUE(state == rule || state == CommandState{})
                << "command " << id << (design ? " with" : " without") << " a design";
        } else {
            EXPECT_EQ(state, rule) << "command " << id << (design ? " with" : " without")
                                   << " a design: enabled " << state.enabled << " checked "
                                   << state.checked;
        }
        // The action shows the same marks.
        // A palette-file entry holding no file is hidden and off: no id reaches an item that
        // does not exist.
        if (QAction* action = frame.Action(id); action && action->isVisible()) {
            EXPECT_EQ(action->isEnabled(), state.enabled) << id;
            if (action->isCheckable()) {
                EXPECT_EQ(action->isChecked(), state.checked) << id;
            }
        }
    }
}

TEST_F(WindowTest, EveryCommandStateWithNoDesignAndWithOne) {
    PavelorSession session;
    CMainFrame& frame = session.Frame();
    frame.UpdateCommandStates();
    CheckStates(frame, false);

    BuildDesign(session.Document(), 12, 9, 5);
    frame.ShowPaletteBars();
    frame.UpdateCommandStates();
    CheckStates(frame, true);
}

// A snapshot of what a command could change.
struct DocumentSnapshot {
    std::vector<uint8_t> design;
    std::array<int32_t, kEditToolCount> tools{};
    int zoom = 0;
    PavingPattern pattern = PavingPattern::Squares;
    int32_t affichage = 0;
    bool undo = false;
    int32_t jointsShown = 0;
    QString message;
    friend bool operator==(const DocumentSnapshot&, const DocumentSnapshot&) = default;
};

DocumentSnapshot Snapshot(CMainFrame& frame, const CPavelorDoc& doc) {
    DocumentSnapshot s;
    const CTileRaster& r = doc.designRaster;
    s.design.assign(r.data, r.data + size_t(r.width) * size_t(r.height));
    s.tools = doc.tools;
    s.zoom = doc.zoom;
    s.pattern = doc.pavingPattern;
    s.affichage = doc.settings.affichage;
    s.undo = doc.OnUpdateEditUndo();
    s.jointsShown = doc.jointsShown;
    s.message = frame.MessageText();
    return s;
}

TEST_F(WindowTest, PressingInsertAndTheKeptIdsChangeNothing) {
    PavelorSession session;
    CMainFrame& frame = session.Frame();
    CPavelorDoc& doc = session.Document();
    BuildDesign(doc, 8, 6, 4);
    frame.RunCommand(C::ToolFill);
    frame.show();
    const DocumentSnapshot before = Snapshot(frame, doc);

    QAction* insert = frame.Action(C::InsertKey);
    ASSERT_NE(insert, nullptr);
    ASSERT_TRUE(insert->shortcuts().contains(QKeySequence(Qt::Key_Insert)));
    // Insert reaches no handler; the other kept ids reach none or one that does nothing.
    EXPECT_FALSE(frame.RunCommand(C::InsertKey));
    insert->trigger();
    EXPECT_FALSE(frame.RunCommand(C::Reserved32971));
    EXPECT_FALSE(frame.RunCommand(C::Reserved32972));
    EXPECT_TRUE(frame.RunCommand(C::Reserved32835));
    EXPECT_TRUE(frame.RunCommand(C::Reserved32959));
    for (QWidget* target : {static_cast<QWidget*>(&frame), frame.centralWidget()}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Insert, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QCoreApplication::sendEvent(target, &release);
    }
    EXPECT_TRUE(Snapshot(frame, doc) == before);
    EXPECT_EQ(doc.Tool(EditTool::Fill), 1);
}

// Every tool, the text tool and "no tool" can be chosen in the window: from a menu item, from
// a button of the main tool bar or from a key.
TEST_F(WindowTest, EveryToolIsReachableInTheWindow) {
    PavelorSession session;
    CMainFrame& frame = session.Frame();
    std::set<QAction*> reachable;
    for (QToolBar* bar : frame.findChildren<QToolBar*>())
        for (QAction* action : bar->actions()) reachable.insert(action);
    for (QMenu* menu : frame.findChildren<QMenu*>())
        for (QAction* action : menu->actions()) reachable.insert(action);
    for (QAction* action : frame.actions())
        if (!action->shortcuts().isEmpty()) reachable.insert(action);
    int tools = 0;
    for (const Command& command : Commands()) {
        if (command.update != CommandUpdate::Tool && command.update != CommandUpdate::ToolNone &&
            command.id != C::TextTool)
            continue;
        ++tools;
        QAction* action = frame.Action(command.id);
        ASSERT_NE(action, nullptr) << command.id;
        EXPECT_TRUE(reachable.count(action)) << "tool " << command.id << " cannot be reached";
    }
    EXPECT_EQ(tools, 16);
}

// The commands that no menu item carries are still in the vocabulary, each with its rule.
TEST(StartUpTable, CommandsWithoutAMenuItemAreKnown) {
    using U = CommandUpdate;
    const struct {
        int id;
        CommandUpdate update;
    } cases[] = {
        {C::ZoomOut, U::NeedsDesign},           {C::ZoomIn, U::NeedsDesign},
        {C::ToggleJoints, U::Joints},           {C::TogglePlates, U::PlateOutlines},
        {C::OrderForm, U::NeedsDesign},         {C::TextTool, U::NeedsDesign},
        {C::DeleteGalleryItem, U::NeedsDesign}, {C::Reserved32835, U::NeedsDesign},
        {C::OpenTilePaletteFile, U::NeedsDesign}, {C::SaveTilePalette, U::NeedsDesign},
        {C::ToolSelection, U::Tool},            {C::ToolMeasureWidth, U::Tool},
        {C::ToolMeasureHeight, U::Tool},        {C::ToggleRulers, U::Rulers},
        {C::ToolFill, U::Tool},                 {C::ToolEraser, U::Tool},
        {C::ToolNone, U::ToolNone},             {C::InsertKey, U::None},
        {C::ToolRecolour, U::Tool},             {C::Reserved32959, U::None},
        {C::Reserved32971, U::None},            {C::Reserved32972, U::None},
        {C::OrderingHelp, U::None},             {C::ToolRemoveRestore, U::Tool},
        {C::ToolBlend, U::Tool},
        {C::ToolCutWhole, U::Tool},             {C::ToolCutHalves, U::Tool},
        {C::ToolCutDiagonal, U::Tool},          {C::ToolCutQuarters, U::Tool},
        {C::ToolCutTriangles, U::Tool},         {C::ToolTexture, U::Tool},
        {C::FilePrintDirect, U::None},          {C::ContextHelp, U::None},
        {C::Help, U::None},                     {C::DefaultHelp, U::None},
    };
    // The maker's blend-curve tool writes fixed files no user chooses: no command reaches it.
    EXPECT_FALSE(FindCommand(C::BlendCurveTables).has_value());
    for (const auto& c : cases) {
        const std::optional<Command> command = FindCommand(c.id);
        ASSERT_TRUE(command.has_value()) << c.id;
        EXPECT_EQ(command->update, c.update) << c.id;
    }
    // The palette bars' buttons: 32 each, with no rule.
    for (const int first : {C::DesignPaletteButtonFirst, C::TilePaletteButtonFirst})
        for (int id = first; id < first + C::PaletteButtonCount; ++id) {
            ASSERT_TRUE(FindCommand(id).has_value()) << id;
            EXPECT_EQ(FindCommand(id)->update, U::None) << id;
        }
    EXPECT_FALSE(FindCommand(C::DesignPaletteButtonFirst + C::PaletteButtonCount).has_value());
}

}  // namespace
