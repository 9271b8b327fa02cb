// The editing commands of the document run from the main window's actions.
#include "document/dialogs/dialog.h"
#include "document/dialogs/rows_columns.h"
#include "view/app/pavelor_app.h"
#include "view/commands/command_ids.h"
#include "view/frame/main_frame.h"
#include "window_test_support.h"

#include <QAction>

namespace {

namespace C = CommandId;

class EditCommandsWindowTest : public WindowTest {};

TEST_F(EditCommandsWindowTest, ZoomDisplayGridAndSelectionCommandsWorkFromTheWindow) {
    PavelorSession session;
    CMainFrame& frame = session.Frame();
    CPavelorDoc& doc = session.Document();
    BuildDesign(doc, 20, 10, 6);
    // Zoom starts from a known value, so the steps below can be checked exactly: zoom in goes 10
    // to 12, zoom out returns to 10, and the symbols display sets 20.
    doc.zoom = 10;
    // Recomputes the action states from the newly built document before any command is run through
    // the window.
    frame.UpdateCommandStates();
    EXPECT_TRUE(frame.RunCommand(C::ZoomIn));
    EXPECT_EQ(doc.zoom, 12);
    EXPECT_TRUE(frame.RunCommand(C::ZoomOut));
    EXPECT_EQ(doc.zoom, 10);
    EXPECT_TRUE(frame.RunCommand(C::DisplaySymbols));
    EXPECT_EQ(doc.zoom, 20);
    // The symbols display is a checkable action, and running it must leave its action checked.
    EXPECT_TRUE(frame.Action(C::DisplaySymbols)->isChecked());
    const int rulers = doc.settings.rulers;
    EXPECT_TRUE(frame.RunCommand(C::ToggleRulers));
    EXPECT_NE(doc.settings.rulers, rulers);
    {
        // The scripted dialog stands in for the user. It asks for three columns on the right and
        // confirms with IDOK, which leads to the 23 columns expected below.
        ScopedDialogScript script([](CDialog& d) {
            auto& dialog = dynamic_cast<CLC&>(d);
            dialog.right = 1;
            dialog.rightCount = 3;
            return IDOK;
        });
        EXPECT_TRUE(frame.RunCommand(C::AddRowsColumns));
    }
    EXPECT_EQ(doc.columns, 23);
    // Copy and paste need the selection tool and a copy; the mirrors a selection.
    EXPECT_FALSE(frame.RunCommand(C::EditCopy));
    EXPECT_TRUE(frame.RunCommand(C::ToolSelection));
    doc.selectionShape.rect = CRect{0, 0, 40, 40};
    doc.copiedSelection = doc.currentSelection = CRect{0, 0, 2, 2};
    // States are recomputed after the selection and the copy are set directly on the document, so
    // that copy is now allowed to run.
    frame.UpdateCommandStates();
    EXPECT_TRUE(frame.RunCommand(C::EditCopy));
    EXPECT_EQ(doc.selectionCopied, 1);
    doc.currentSelection = CRect{5, 5, 7, 7};
    EXPECT_TRUE(frame.RunCommand(C::EditPaste));
    // A paste must leave something to undo.
    EXPECT_TRUE(frame.Action(C::Undo)->isEnabled());
    EXPECT_TRUE(frame.RunCommand(C::MirrorHorizontal));
    EXPECT_TRUE(frame.RunCommand(C::MirrorVertical));
}

}  // namespace
