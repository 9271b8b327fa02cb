// The help, web, gallery and order commands as the main window offers them.
#include "document/help_commands.h"
#include "view/app/pavelor_app.h"
#include "view/commands/command_ids.h"
#include "view/frame/main_frame.h"
#include "window_test_support.h"

#include <QAction>
#include <QMenu>
#include <QUrl>

namespace {

namespace C = CommandId;

using HelpOrderCommandsTest = WindowTest;

// A null menu or action counts as not held.
bool MenuHolds(QMenu* menu, QAction* action) {
    return menu && action && menu->actions().contains(action);
}

TEST_F(HelpOrderCommandsTest, TheMenusReachTheDocumentsCommands) {
    PavelorSession session;
    CMainFrame& frame = session.Frame();
    CPavelorDoc& doc = session.Document();
    QList<QUrl> opened;
    // Pages are recorded instead of opened, so the test sees each address a command asks for.
    doc.openPage = [&](const QUrl& page) {
        opened.append(page);
        return true;
    };
    // The site address comes from kWebSiteKey and the forum address from the "forum" key, as the
    // expected URLs show.
    profile.SetString(kWebAddressSection, kWebSiteKey, QStringLiteral("https://www.example.org/"));
    profile.SetString(kWebAddressSection, QStringLiteral("forum"), QStringLiteral("https://forum.example.org/"));

    // The help commands need no design.
    for (int command : {C::OrderingHelp, C::UserForums, C::WebSite}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(MenuHolds(frame.Popup(MenuPosition::Help), frame.Action(command)));
        EXPECT_TRUE(frame.RunCommand(command));
    }
    EXPECT_EQ(frame.Action(C::OrderingHelp)->text(), LoadText(164));
    ASSERT_EQ(opened.size(), 3);
    // Ordering help opens a local page from the English (409) help folder.
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("Help/409/MenuPavelor/CommandePavelor.htm"));
    EXPECT_EQ(opened[1].toString(), "https://forum.example.org/");
    EXPECT_EQ(opened[2].toString(), "https://www.example.org/");

    // The order form is a Design menu item; it and the gallery deletion need a design.
    QAction* order = frame.Action(C::OrderForm);
    EXPECT_TRUE(MenuHolds(frame.Popup(MenuPosition::Design), order));
    EXPECT_EQ(order->text(), LoadText(117));
    // Command states only change when UpdateCommandStates runs: with no design, the order form and
    // gallery deletion stay disabled, and building a 4, 3, 2 design enables them.
    frame.UpdateCommandStates();
    EXPECT_FALSE(order->isEnabled());
    EXPECT_FALSE(frame.StateOf(C::DeleteGalleryItem).enabled);
    BuildDesign(doc, 4, 3, 2);
    frame.UpdateCommandStates();
    EXPECT_TRUE(order->isEnabled());
    EXPECT_TRUE(frame.StateOf(C::DeleteGalleryItem).enabled);
}

}  // namespace
