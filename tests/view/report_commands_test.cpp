// The main window's reporting commands reach the document, and the document's printing hooks
// (the flagged pages, the palette editor's Print button) are set by the window.
#include "document/dialogs/info_pav.h"
#include "document/dialogs/print_plates.h"
#include "view/commands/command_ids.h"
#include "view/frame/main_frame.h"
#include "window_test_support.h"

namespace {

using ReportCommandsTest = WindowTest;

TEST_F(ReportCommandsTest, TheCommandsOpenTheirDialogsAndThePrintHooksAreSet) {
    CPavelorDoc doc;
    CMainFrame frame(doc);
    BuildDesign(doc, 6, 4, 3);
    EXPECT_TRUE(doc.printFlaggedPages);
    EXPECT_TRUE(doc.printTilePalette);

    QStringList shown;
    ScopedDialogScript script([&](CDialog& dialog) {
        if (dynamic_cast<CInfoPav*>(&dialog)) shown.append(QStringLiteral("information"));
        if (dynamic_cast<CPrintPlaques*>(&dialog)) shown.append(QStringLiteral("grids"));
        return IDCANCEL;
    });
    EXPECT_TRUE(frame.RunCommand(CommandId::Information));
    EXPECT_TRUE(frame.RunCommand(CommandId::PrintGrids));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("information"), QStringLiteral("grids")}));
}

}  // namespace
