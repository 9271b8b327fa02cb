/*
 * Tests saving a design. The SaveTest fixture holds a 3 by 2 design, a temporary folder and a
 * ScriptedSaveDialog: its answer plays the user's choice, empty meaning cancel, and its proposals
 * record the names offered. Change makes a pending edit, Expected gives the bytes Stored produces
 * for the document, and FailAfter swaps the file sink for one that fails after a byte count. The
 * tests check proposed names, Save in place against Save through the dialog, and failures or
 * cancels that keep the files, the title and needsSaving as they were. A round trip through
 * ReadDocumentFile closes the file.
 */
#include "document/document_save.h"
#include "model/text/string_table.h"
#include "document_test_support.h"
#include "file_test_support.h"
#include "support/fixture_design.h"
#include "support/scripted_save_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class SaveTest : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        doc = std::make_unique<CPavelorDoc>(&window);
        doc->columns = 3;
        doc->rows = 2;
        // Both rasters start from the same picture, so after Change the only difference is tile
        // (0, 0).
        doc->undoRaster = DesignFromPicture({"012", "210"});
        doc->designRaster = DesignFromPicture({"012", "210"});
        doc->designLoaded = 1;
        doc->saveDialog = &dialog;
    }
    QString File(const char* name) const { return dir.filePath(QLatin1String(name)); }
    void Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // A pending change, so that saving has something to commit and to write.
    void Change() {
        doc->designRaster.SetTile(0, 0, TileRecord::WholeTile(9));
        // With imageChanged set, saving must first commit the edit into the undo raster, as the
        // first save test checks.
        doc->undo.imageChanged = 1;
        doc->needsSaving = 1;
    }
    // Computed after the save, so it holds the committed state that should be on disk.
    QByteArray Expected() {
        const std::vector<uint8_t> bytes = Stored(*doc);
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    void FailAfter(size_t bytes) {
        doc->fileSink = [bytes](QIODevice& device) {
            return std::make_unique<FailingSink>(device, bytes);
        };
    }
    // Hidden files are listed too, so a temporary file with a leading dot left by a save would
    // show.
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    ScriptedSaveDialog dialog;
    std::unique_ptr<CPavelorDoc> doc;
};

TEST(SaveNames, TheProposalTable) {
    struct Case {
        const char* pathName;
        const char* title;
        bool replace;
        const char* proposed;
    };
    // A name from the title stops at the first space, dot after the start, '#', ';' or '\\'
    // ("photo final.b" gives photo.pv2, ".hidden name" gives .hidden.pv2). A path keeps a .pv2
    // extension in any case; otherwise .pv2 is added, and a dot in a folder name does not count.
    const Case cases[] = {
        {"", "photo final.b", true, "photo.pv2"},
        {"", ".hidden name", true, ".hidden.pv2"},
        {"", "a#b;c", true, "a.pv2"},
        {"", "dir\\file", true, "dir.pv2"},
        {"/d/photo.pv2", "x", true, "/d/photo.pv2"},
        {"/d/photo.PV2", "x", true, "/d/photo.PV2"},
        {"/d/x.pv2.bak", "x", true, "/d/x.pv2.bak.pv2"},
        {"/d.pv2/photo", "x", false, "/d.pv2/photo.pv2"},
        {"/d/photo", "", false, "/d/photo.pv2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProposedSaveName(c.pathName, c.title, c.replace), c.proposed)
            << c.pathName << " | " << c.title;
    }
    EXPECT_TRUE(HasDocumentExtension("A.Pv2"));
    EXPECT_FALSE(HasDocumentExtension("a.pv2x"));
}

// A writable existing file is overwritten without the dialog; the undo entry gets text 870 and is
// disabled, the file joins the recent list, the title becomes its name, and the wait depth returns
// to 0.
TEST_F(SaveTest, SaveRewritesTheFileInPlace) {
    const QString file = File("design.pv2");
    Write(file, "old");
    doc->path = file;
    Change();
    doc->OnFileSave();
    EXPECT_TRUE(dialog.proposals.isEmpty());
    EXPECT_EQ(ReadAll(file), Expected());
    EXPECT_EQ(doc->needsSaving, 0);
    EXPECT_EQ(PictureOfDesign(doc->undoRaster)[0][0], '9');  // the change was committed
    EXPECT_EQ(window.undoText, LoadText(870));
    EXPECT_FALSE(window.undoEnabled);
    EXPECT_EQ(window.recentFiles, QStringList{file});
    EXPECT_EQ(doc->title, "design.pv2");
    EXPECT_EQ(doc->fileVersion, 23);
    EXPECT_EQ(window.waitDepth, 0);
    // No temporary or backup file is left beside the design.
    EXPECT_EQ(Files(), QStringList{"design.pv2"});
}

// For a missing or read-only file the dialog is offered the path itself, and the design goes where
// the user chooses; the locked file is untouched and the missing one never made.
TEST_F(SaveTest, SaveOfAMissingOrReadOnlyFileAsksForANameProposingThePath) {
    const QString missing = File("missing.pv2");
    const QString locked = File("locked.pv2");
    Write(locked, "locked");
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    const QString chosen = File("chosen.pv2");
    for (const QString& file : {missing, locked}) {
        SCOPED_TRACE(file.toStdString());
        dialog.proposals.clear();
        doc->path = file;
        dialog.answer = chosen;
        Change();
        doc->OnFileSave();
        EXPECT_EQ(dialog.proposals, QStringList{file});
        EXPECT_EQ(ReadAll(chosen), Expected());
        EXPECT_EQ(doc->path, chosen);
        EXPECT_EQ(window.recentFiles.last(), chosen);
    }
    EXPECT_EQ(ReadAll(locked), "locked");
    EXPECT_FALSE(QFile::exists(missing));

    // Choosing the read-only file itself is refused and leaves it as it was.
    window.messages.clear();
    doc->path = locked;
    dialog.answer = locked;
    Change();
    doc->OnFileSave();
    EXPECT_EQ(ReadAll(locked), "locked");
    EXPECT_EQ(window.messages.size(), 1);
    EXPECT_EQ(doc->needsSaving, 1);
    EXPECT_EQ(doc->path, locked);
}

// nameNeedsConfirming makes Save ask even though a file of that name exists; the empty answer
// cancels and leaves that file alone.
TEST_F(SaveTest, SaveOfAnImportedDesignAsksEvenWhenAFileHasItsName) {
    // The design read from photo.bmp is named photo.pv2; an earlier design of that name stays.
    const QString earlier = File("photo.pv2");
    Write(earlier, "earlier design");
    doc->documentName = doc->path = earlier;
    doc->nameNeedsConfirming = 1;
    Change();
    dialog.answer.clear();
    doc->OnFileSave();
    EXPECT_EQ(dialog.proposals, QStringList{earlier});
    EXPECT_EQ(ReadAll(earlier), "earlier design");
    EXPECT_EQ(doc->needsSaving, 1);

    // Saved where the user says, the design has a name of its own: Save writes it in place.
    const QString chosen = File("chosen.pv2");
    dialog.answer = chosen;
    doc->OnFileSave();
    EXPECT_EQ(ReadAll(chosen), Expected());
    EXPECT_EQ(doc->path, chosen);
    dialog.proposals.clear();
    Change();
    doc->OnFileSave();
    EXPECT_TRUE(dialog.proposals.isEmpty());
    EXPECT_EQ(ReadAll(chosen), Expected());
    EXPECT_EQ(ReadAll(earlier), "earlier design");
}

TEST_F(SaveTest, SaveAsProposesTheDesignNameAndACancelWritesNothing) {
    doc->path = File("photo.pv2");  // the design name of an imported photo.jpg
    Change();
    // The dialog still holds no answer, so this is a cancel.
    doc->OnFileSaveAs();  // the dialog answers nothing: cancelled
    EXPECT_EQ(dialog.proposals, QStringList{File("photo.pv2")});
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_TRUE(window.recentFiles.isEmpty());
    EXPECT_EQ(doc->needsSaving, 1);
    EXPECT_EQ(doc->undo.imageChanged, 1);  // nothing was committed either
}

TEST_F(SaveTest, AFailedWriteKeepsThePreviousFileAndTheNeedToSave) {
    const QString file = File("design.pv2");
    Write(file, "previous design");
    // The sink fails at once, after 100 bytes and after 70000, so the failure hits early, mid-file
    // and late.
    for (size_t limit : {size_t(0), size_t(100), size_t(70000)}) {
        SCOPED_TRACE(limit);
        window.messages.clear();
        FailAfter(limit);
        doc->path = file;
        doc->pathName.clear();
        Change();
        EXPECT_FALSE(doc->DoFileSave());
        EXPECT_EQ(ReadAll(file), "previous design");
        EXPECT_EQ(doc->needsSaving, 1);
        EXPECT_TRUE(window.recentFiles.isEmpty());
        ASSERT_EQ(window.messages.size(), 1);
        // The file, the reason and what the user can do.
        EXPECT_TRUE(window.messages[0].contains(file));
        // The reason comes from the failing sink and must reach the user with the file's name; the
        // message ends with advice 3101.
        EXPECT_TRUE(window.messages[0].contains("no space left on the device"))
            << qPrintable(window.messages[0]);
        EXPECT_TRUE(window.messages[0].endsWith(LoadText(3101))) << qPrintable(window.messages[0]);
        EXPECT_TRUE(doc->pathName.isEmpty());
        EXPECT_EQ(Files(), QStringList{"design.pv2"});  // no partial file is left
    }
    // Through the dialog: a file at the chosen name survives as well.
    const QString chosen = File("chosen.pv2");
    Write(chosen, "chosen before");
    dialog.answer = chosen;
    doc->path = File("elsewhere.pv2");
    // The dialog path fails as well, and the document's path stays where it was.
    EXPECT_FALSE(doc->DoSave(QString(), true));
    EXPECT_EQ(ReadAll(chosen), "chosen before");
    EXPECT_EQ(doc->path, File("elsewhere.pv2"));

    // With no replacement sink the real file is written and the same call succeeds.
    doc->fileSink = nullptr;
    EXPECT_TRUE(doc->DoSave(QString(), true));
    EXPECT_EQ(ReadAll(chosen), Expected());
    EXPECT_EQ(doc->needsSaving, 0);
}

// A save that fails or is cancelled leaves the window's title naming what it named: never the
// name of a file that was not written.
TEST_F(SaveTest, AFailedOrCancelledSaveLeavesTheTitleAsItWas) {
    // A folder with a design file's name makes the write fail with advice 3102; a missing folder
    // gives 3100.
    const QString folder = File("a folder.pv2");
    ASSERT_TRUE(QDir(dir.path()).mkdir("a folder.pv2"));
    struct Case {
        const char* what;
        QString answer;   // of the save dialog; empty: cancelled
        int advice;       // the last line of the message; 0: no message
        bool saveAs;
    };
    const Case cases[] = {
        {"cancelled", QString(), 0, false},
        {"a folder that is not there", File("missing/x.pv2"), 3100, false},
        {"the name of a folder", folder, 3102, true},
        {"cancelled Save As", QString(), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A design imported from photo.jpg: its name is made up and no file has it yet.
        doc->SetTitle(QStringLiteral("photo.jpg"));
        doc->pathName = File("photo.jpg");
        doc->path = doc->documentName = File("photo.pv2");
        doc->nameNeedsConfirming = 1;
        dialog.answer = c.answer;
        window.messages.clear();
        Change();
        if (c.saveAs)
            EXPECT_FALSE(doc->OnFileSaveAs());
        else
            doc->OnFileSave();
        EXPECT_EQ(doc->title, "photo.jpg");
        EXPECT_EQ(window.title, "photo.jpg");
        EXPECT_EQ(doc->pathName, File("photo.jpg"));
        EXPECT_EQ(doc->path, File("photo.pv2"));
        EXPECT_EQ(doc->needsSaving, 1);
        if (!c.advice) {
            EXPECT_TRUE(window.messages.isEmpty());
            continue;
        }
        ASSERT_EQ(window.messages.size(), 1);
        // Four lines: the failure sentence, the chosen file, the system's reason, then the advice.
        const QStringList lines = window.messages[0].split('\n');
        ASSERT_EQ(lines.size(), 4) << qPrintable(window.messages[0]);
        EXPECT_EQ(lines[0], LoadText(kStringSaveFailed));
        EXPECT_EQ(lines[1], c.answer);
        EXPECT_FALSE(lines[2].isEmpty()) << "the system's reason";
        EXPECT_EQ(lines[3], LoadText(c.advice));
    }
    // The failed saves neither removed the folder nor left any file.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(Files(), QStringList());
}

// Values set away from their defaults must come back from the file as they were saved, along with
// the committed design.
TEST_F(SaveTest, ASavedDocumentReadsBackAsItWasSaved) {
    const QString file = File("round.pv2");
    doc->settings.taillecar = 1234;
    doc->customer.city = QStringLiteral("Lyon");
    Change();
    ASSERT_TRUE(doc->SaveDocument(file));
    CPavelorDoc other(&window);
    ASSERT_TRUE(other.ReadDocumentFile(file));
    EXPECT_EQ(PictureOfDesign(other.undoRaster), PictureOfDesign(doc->undoRaster));
    EXPECT_EQ(other.settings.taillecar, 1234);
    EXPECT_EQ(other.customer.city, "Lyon");
}

}  // namespace
