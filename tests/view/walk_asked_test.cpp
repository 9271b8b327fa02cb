// What the window asks, and when: the text report of a design without a file of its own asks
// where it goes in the file dialog and says where it went.
#include "document/dialogs/info_pav.h"
#include "document/dialogs/message_box.h"
#include "document/dialogs/new_pav.h"
#include "view/commands/command_ids.h"
#include "walk_support.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>

namespace {

namespace C = CommandId;

// A file dialog as the user saw it: the path it proposed.
struct SeenFileDialog {
    bool seen = false;
    QString proposal;
};

class WalkAskedTest : public WalkTest {
  protected:
    void SetUp() override {
        WalkTest::SetUp();
        Doc().documentsFolder = dir.filePath(QStringLiteral("documents"));
        ASSERT_TRUE(QDir().mkpath(Doc().documentsFolder));
        Answer<CDlgMessageBox>([this](CDlgMessageBox& box) {
            told << box.message;
            return replaceAnswer;
        });
        Answer<CInfoPav>([](CInfoPav& d) {
            d.onTextFile();
            return IDOK;
        });
    }
    // The Text file button of the information dialog, the file dialog that shows answered
    // with `choose` typed into it (an empty name cancels it).
    SeenFileDialog Report(const QString& choose) {
        SeenFileDialog seen;
        told.clear();
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            watch.stop();
            seen.seen = true;
            const QStringList selected = dialog->selectedFiles();
            seen.proposal = selected.isEmpty() ? QString() : selected.constFirst();
            if (choose.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(choose);
                static_cast<QDialog*>(dialog)->accept();
            }
        });
        watch.start(10);
        EXPECT_TRUE(Run(C::Information));
        return seen;
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList told;
    int replaceAnswer = IDCANCEL;
};

// Every new design is New.pv2 and an imported picture goes by the picture's name until it is
// saved: their report asks where it goes, from that name, says where it went, and asks before
// it replaces a report of the name, which may be another design's.
TEST_F(WalkAskedTest, TheReportOfADesignWithoutAFileAsksWhereItGoes) {
    const QString picture = WriteStripes(dir.filePath(QStringLiteral("meadow.png")), 12, 8);
    const QByteArray pictureBytes = Read(picture);
    struct Case {
        const char* design;
        std::function<void()> make;
        QString proposal;
    };
    const Case cases[] = {
        {"new design",
         [this] {
             Answer<CNewPav>([](CNewPav&) { return IDOK; });
             ASSERT_TRUE(Run(C::FileNew));
         },
         dir.filePath(QStringLiteral("documents/New_T.txt"))},
        {"imported picture", [&] { ASSERT_TRUE(session->OpenDocumentFile(picture)); },
         dir.filePath(QStringLiteral("meadow_T.txt"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        c.make();
        const QString chosen = dir.filePath(QStringLiteral("%1 report").arg(c.design));
        SeenFileDialog seen = Report(chosen);
        ASSERT_TRUE(seen.seen) << "the report's file is asked for";
        EXPECT_EQ(seen.proposal, c.proposal);
        EXPECT_TRUE(Read(chosen + ".txt").startsWith("\xEF\xBB\xBF"));
        EXPECT_EQ(told, QStringList{"The report was written to " + chosen + ".txt."});
        EXPECT_FALSE(QFile::exists(c.proposal));

        // The proposal taken where an earlier design's report lies: asked, kept on Cancel.
        QFile earlier(c.proposal);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the report of another design");
        earlier.close();
        seen = Report(c.proposal);
        ASSERT_TRUE(seen.seen);
        EXPECT_EQ(told, QStringList{"The report " + c.proposal +
                                    " already exists and may be another design's. Do you want "
                                    "to replace it?"});
        EXPECT_EQ(Read(c.proposal), QByteArray("the report of another design"));
        // Replaced once the user says so.
        replaceAnswer = IDOK;
        seen = Report(c.proposal);
        replaceAnswer = IDCANCEL;
        EXPECT_EQ(told.size(), 2);
        EXPECT_TRUE(Read(c.proposal).startsWith("\xEF\xBB\xBF"));
    }
    EXPECT_EQ(Read(picture), pictureBytes);
}

}  // namespace
