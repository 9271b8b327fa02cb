// Leaving a design through the real main window: File > Exit and the window's close button,
// File > Open, Import, a recent file and New over a changed design, with the question whether
// to save it; the design's name in the window's title, the save proposal and the text report.
#include "document/dialogs/info_pav.h"
#include "document/dialogs/message_box.h"
#include "document/dialogs/new_pav.h"
#include "document/dialogs/text_dialogs.h"
#include "support/scripted_save_dialog.h"
#include "view/commands/command_ids.h"
#include "walk_support.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace C = CommandId;

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class WalkCloseTest : public WalkTest {
  protected:
    void SetUp() override {
        WalkTest::SetUp();
        Begin();
    }
    // The session as started, with its open and save dialogs answered by the walk, and the
    // question of a changed design answered Save unless a test says otherwise.
    void Begin() {
        Doc().saveDialog = &asked;
        session->chooseFile = [this](FileDialogKind kind) {
            chosenKinds.push_back(kind);
            return chosenFile;
        };
        AnswerLeaving(IDOK);
    }
    // How the question a changed design asks before it is left is answered (IDOK: Save,
    // IDNO: Discard, leaving it unsaved, IDCANCEL: stay); the questions asked are kept. Any other
    // message box is cancelled.
    void AnswerLeaving(int answer) {
        Answer<CDlgMessageBox>([this, answer](CDlgMessageBox& box) {
            if (box.buttons != CDlgMessageBox::Buttons::SaveDiscardCancel) return IDCANCEL;
            leavingQuestions << box.message;
            return answer;
        });
    }
    void Restart(const QStringList& commandLine = {}) {
        Start(commandLine);
        Begin();
    }
    // A file opened from the File menu: Open for a document, Import for a picture.
    void OpenFromMenu(int command, const QString& path) {
        chosenFile = path;
        Frame().Action(command)->trigger();
    }
    // A design file made by the program: the stripes imported and saved under `name`.
    QString SavedDesign(const char* name, int width = 24) {
        const QString picture =
            WriteStripes(dir.filePath(QStringLiteral("%1.png").arg(name)), width, 16);
        OpenFromMenu(C::ImportPicture, picture);
        EXPECT_EQ(Doc().columns, width);
        asked.answer = dir.filePath(QStringLiteral("%1.pv2").arg(name));
        Frame().Action(C::FileSaveAs)->trigger();
        const QString saved = asked.answer;
        EXPECT_TRUE(QFile::exists(saved));
        asked.proposals.clear();
        asked.answer.clear();
        return saved;
    }
    // The region of a tile filled with a tile colour it does not have; what the design lays
    // afterwards.
    std::vector<uint32_t> Edit(int column = 2, int row = 2) {
        Doc().zoom = 16;
        Frame().RefreshViews();
        const std::vector<uint32_t> before = Laid(Doc());
        if (!Doc().Tool(EditTool::Fill)) Frame().Action(C::ToolFill)->trigger();
        int tile = 0;
        while (tile + 1 < Doc().tileColourCount && TileRgb(tile) == PieceRgb(column, row)) ++tile;
        ChooseTile(tile);
        ClickOn(column, row);
        EXPECT_EQ(PieceRgb(column, row), TileRgb(tile));
        EXPECT_NE(Laid(Doc()), before);
        return Laid(Doc());
    }
    // What a design lays, tile by tile: the absent pieces and the division, then the colour
    // of each piece (the palette's order is the file's own business).
    static std::vector<uint32_t> Laid(CPavelorDoc& doc) {
        std::vector<uint32_t> laid;
        for (int row = 0; row < doc.rows; ++row)
            for (int column = 0; column < doc.columns; ++column) {
                TileRecord t;
                doc.designRaster.GetTile(column, row, t);
                laid.push_back(uint32_t(t.absent) << 8 | t.division);
                for (const uint8_t colour : t.colour) {
                    const PaletteEntry& e = doc.designPalette.colours[colour];
                    laid.push_back(uint32_t(e.red) << 16 | uint32_t(e.green) << 8 | e.blue);
                }
            }
        return laid;
    }
    // The design a file holds as the program opens it.
    static std::vector<uint32_t> LaidInFile(const QString& path) {
        CPavelorDoc reader;
        if (!reader.OnOpenDocument(path)) return {};
        return Laid(reader);
    }

    ScriptedSaveDialog asked;
    QString chosenFile;
    std::vector<FileDialogKind> chosenKinds;
    QStringList leavingQuestions;
};

TEST_F(WalkCloseTest, ExitAndTheCloseButtonSaveAChangedDesignInItsFile) {
    for (const bool exitCommand : {true, false}) {
        SCOPED_TRACE(exitCommand ? "File > Exit" : "close button");
        const QString file = SavedDesign(exitCommand ? "exit" : "button");
        const std::vector<uint32_t> edited = Edit();
        if (exitCommand)
            Frame().Action(C::AppExit)->trigger();
        else
            Frame().close();
        EXPECT_FALSE(Frame().isVisible());
        // Save to the question: saved under its own name, without the save dialog.
        EXPECT_TRUE(asked.proposals.isEmpty());
        session.reset();
        EXPECT_EQ(LaidInFile(file), edited);
        Restart();
    }
}

// Every way of leaving a changed design asks first, naming it: Save saves it in its file,
// Discard leaves the file as it was and goes on, Cancel keeps the program and the design as
// they were, its last change still undoable.
TEST_F(WalkCloseTest, LeavingAChangedDesignAsksToSaveItLeaveItUnsavedOrStay) {
    const QString other = SavedDesign("other", 20);
    const QString picture = WriteStripes(dir.filePath(QStringLiteral("photo.png")), 28, 16);
    Answer<CNewPav>([](CNewPav& d) {
        d.width = 12;
        d.height = 10;
        return IDOK;
    });
    // The File menu's entry of a file.
    const auto recentEntry = [this](const QString& file) {
        for (int i = 0; i < C::RecentFileCount; ++i) {
            const QAction* action = Frame().Action(C::RecentFileFirst + i);
            if (action->isVisible() && action->text().endsWith(QFileInfo(file).fileName()))
                return C::RecentFileFirst + i;
        }
        ADD_FAILURE() << "no entry for " << file.toStdString();
        return C::RecentFileFirst;
    };
    const struct {
        const char* name;
        std::function<void()> leave;
        int columnsAfter;  // 0: the program ends
    } ways[] = {
        {"File > Exit", [&] { Frame().Action(C::AppExit)->trigger(); }, 0},
        {"the close button", [&] { Frame().close(); }, 0},
        {"File > Open", [&] { OpenFromMenu(C::FileOpen, other); }, 20},
        {"a recent file", [&] { Frame().Action(recentEntry(other))->trigger(); }, 20},
        {"File > Import picture", [&] { OpenFromMenu(C::ImportPicture, picture); }, 28},
        {"File > New", [&] { Frame().Action(C::FileNew)->trigger(); }, 12},
    };
    const struct {
        const char* name;
        int answer;
    } answers[] = {{"Save", IDOK}, {"Discard", IDNO}, {"Cancel", IDCANCEL}};
    for (const auto& way : ways) {
        for (const auto& reply : answers) {
            SCOPED_TRACE(testing::Message() << way.name << ", " << reply.name);
            if (!session) Restart();
            const QString file = SavedDesign("design");
            const QByteArray asSaved = ReadFile(file);
            const std::vector<uint32_t> before = Laid(Doc());
            const std::vector<uint32_t> edited = Edit();
            AnswerLeaving(reply.answer);
            leavingQuestions.clear();
            way.leave();
            AnswerLeaving(IDOK);
            EXPECT_EQ(leavingQuestions,
                      QStringList{LoadText(2272).arg(QStringLiteral("design.pv2"))});
            EXPECT_TRUE(asked.proposals.isEmpty());
            if (reply.answer == IDOK)
                EXPECT_EQ(LaidInFile(file), edited);
            else
                EXPECT_EQ(ReadFile(file), asSaved);
            if (reply.answer == IDCANCEL) {
                ASSERT_TRUE(Frame().isVisible());
                EXPECT_EQ(Doc().path, file);
                EXPECT_EQ(Laid(Doc()), edited);
                // Nothing was settled: the click is still the change Undo takes back.
                ASSERT_TRUE(Run(C::Undo));
                EXPECT_EQ(Laid(Doc()), before);
                continue;
            }
            if (way.columnsAfter == 0) {
                EXPECT_FALSE(Frame().isVisible());
                session.reset();
            } else {
                EXPECT_EQ(Doc().columns, way.columnsAfter);
            }
        }
    }
}

// The question as the window's close button shows it, in each UI language: Save, Discard and
// Cancel from left to right, pressed as the user presses them. Save writes the design into its
// file and the program ends, Discard ends it with the file as it was, Cancel keeps the window,
// the design and its unsaved mark.
TEST_F(WalkCloseTest, TheCloseButtonsQuestionOffersSaveDiscardAndCancelInTheUiLanguage) {
    const struct {
        const char* language;
        const char* buttons[3];
        int pressed;  // 0 Save, 1 Discard, 2 Cancel
    } cases[] = {
        {"409", {"Save", "Discard", "Cancel"}, 0},
        {"409", {"Save", "Discard", "Cancel"}, 1},
        {"409", {"Save", "Discard", "Cancel"}, 2},
        {"40c", {"Enregistrer", "Ne pas enregistrer", "Annuler"}, 0},
        {"40c", {"Enregistrer", "Ne pas enregistrer", "Annuler"}, 1},
        {"40c", {"Enregistrer", "Ne pas enregistrer", "Annuler"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.buttons[c.pressed]);
        if (!session) Restart();
        SetLanguage(QString::fromLatin1(c.language));
        const QString file = SavedDesign("design");
        const QByteArray asSaved = ReadFile(file);
        const std::vector<uint32_t> edited = Edit();
        QStringList shown;
        bool closed = false;
        WithShownDialogs(
            [&](CDialog& d) {
                std::vector<QPushButton*> row;
                for (QPushButton* button : d.Window()->findChildren<QPushButton*>())
                    if (button->isVisible()) row.push_back(button);
                std::sort(row.begin(), row.end(),
                          [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
                for (QPushButton* button : row) shown << button->text();
                for (QPushButton* button : row)
                    if (button->text() == QString::fromUtf8(c.buttons[c.pressed])) {
                        button->click();
                        return;
                    }
            },
            [&] { closed = Close(); });
        EXPECT_EQ(shown,
                  (QStringList{QString::fromUtf8(c.buttons[0]), QString::fromUtf8(c.buttons[1]),
                               QString::fromUtf8(c.buttons[2])}));
        EXPECT_EQ(closed, c.pressed != 2);
        if (c.pressed == 0)
            EXPECT_EQ(LaidInFile(file), edited);
        else
            EXPECT_EQ(ReadFile(file), asSaved);
        if (c.pressed == 2) {
            ASSERT_TRUE(Frame().isVisible());
            EXPECT_EQ(Laid(Doc()), edited);
            EXPECT_TRUE(Frame().isWindowModified());
            // Discarded, so that the next case starts again.
            AnswerLeaving(IDNO);
            ASSERT_TRUE(Close());
        }
    }
}

TEST_F(WalkCloseTest, AnEditedPictureIsSavedWhereTheUserSaysAndCancelKeepsItOpen) {
    const QString picture = WriteStripes(dir.filePath(QStringLiteral("photo.png")), 24, 16);
    // A design of the picture's name beside it is another design.
    const QString beside = dir.filePath(QStringLiteral("photo.pv2"));
    {
        QFile other(beside);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("another design");
    }
    OpenFromMenu(C::ImportPicture, picture);
    ASSERT_EQ(Doc().columns, 24);
    const std::vector<uint32_t> edited = Edit();

    // The close button: the save dialog, cancelled; the window stays, the design as it was.
    ASSERT_FALSE(Close());
    EXPECT_EQ(asked.proposals, QStringList{beside});
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(Laid(Doc()), edited);
    EXPECT_EQ(Doc().needsSaving, 1);
    ASSERT_TRUE(Frame().Action(C::FileSave)->isEnabled());
    EXPECT_EQ(ReadFile(beside), "another design");
    Screenshot(QStringLiteral("walk_close_cancelled.png"));

    // The same from File > Exit, then saved where the user says.
    asked.proposals.clear();
    Frame().Action(C::AppExit)->trigger();
    EXPECT_EQ(asked.proposals, QStringList{beside});
    EXPECT_TRUE(Frame().isVisible());
    asked.answer = dir.filePath(QStringLiteral("chosen.pv2"));
    ASSERT_TRUE(Close());
    EXPECT_EQ(ReadFile(beside), "another design");
    EXPECT_EQ(LaidInFile(asked.answer), edited);
}

// A recent file opened over a changed design, by each entry of the File menu: the design is
// saved first (which lists its file again), then the entry's design opens and comes first in
// the menu, the other files staying there once each in their order.
TEST_F(WalkCloseTest, ARecentFileOverAChangedDesignComesFirstAndTheOthersStay) {
    QStringList designs;
    for (const char* name : {"a", "b", "c"}) designs << SavedDesign(name, 20);
    // Opened in turn, they head the list: c, b, a.
    for (const QString& design : designs) OpenFromMenu(C::FileOpen, design);
    // The files the File menu lists, by name.
    const auto menuFiles = [&] {
        std::vector<std::string> files;
        for (int i = 0; i < C::RecentFileCount; ++i) {
            const QAction* action = Frame().Action(C::RecentFileFirst + i);
            if (action->isVisible())
                files.push_back(QFileInfo(action->text().section(QLatin1Char(' '), 1))
                                    .fileName()
                                    .toStdString());
        }
        return files;
    };
    const std::vector<std::string> listed = menuFiles();
    ASSERT_GE(listed.size(), 3u);
    ASSERT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + 3),
              (std::vector<std::string>{"c.pv2", "b.pv2", "a.pv2"}));
    for (const int entry : {1, 2, 0, 2}) {
        SCOPED_TRACE(entry);
        const QString left = Doc().path;
        const std::vector<uint32_t> edited = Edit();
        std::vector<std::string> expected = menuFiles();
        const std::string chosen = expected[size_t(entry)];
        expected.erase(expected.begin() + entry);
        expected.insert(expected.begin(), chosen);
        Frame().Action(C::RecentFileFirst + entry)->trigger();
        EXPECT_EQ(LaidInFile(left), edited);
        EXPECT_EQ(QFileInfo(Doc().path).fileName().toStdString(), chosen);
        EXPECT_EQ(menuFiles(), expected);
    }
}

// Open, a recent file, New and Import leave the design as closing does: a changed design is
// saved first, and a Cancel in its save dialog keeps it and opens nothing.
TEST_F(WalkCloseTest, OpeningOverAChangedDesignSavesItFirst) {
    const QString first = SavedDesign("first");
    const QString second = SavedDesign("second", 20);
    OpenFromMenu(C::FileOpen, second);
    Answer<CNewPav>([](CNewPav& d) {
        d.width = 12;
        d.height = 10;
        return IDOK;
    });
    const struct {
        const char* name;
        std::function<void()> leave;
        int columnsAfter;
    } steps[] = {
        {"File > Open", [&] { OpenFromMenu(C::FileOpen, first); }, 24},
        {"a recent file", [&] { ASSERT_TRUE(Frame().RunCommand(C::RecentFileFirst + 1)); }, 20},
        {"File > New", [&] { Frame().Action(C::FileNew)->trigger(); }, 12},
    };
    int column = 1;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const QString left = Doc().path;
        const std::vector<uint32_t> edited = Edit(column += 2);
        step.leave();
        EXPECT_EQ(Doc().columns, step.columnsAfter);
        EXPECT_TRUE(asked.proposals.isEmpty());
        EXPECT_EQ(LaidInFile(left), edited);
    }

    // The new design's name is made up: leaving it asks where, and a Cancel keeps it.
    const std::vector<uint32_t> edited = Edit();
    const QString picture = WriteStripes(dir.filePath(QStringLiteral("third.png")), 28, 16);
    OpenFromMenu(C::ImportPicture, picture);
    EXPECT_EQ(asked.proposals, QStringList{QStringLiteral("New.pv2")});
    EXPECT_EQ(Doc().columns, 12);
    EXPECT_EQ(Laid(Doc()), edited);
    // Its title keeps the mark of its unsaved change.
    EXPECT_EQ(ShownTitle(), QStringLiteral("New.pv2* - Pavelor"));
    asked.answer = dir.filePath(QStringLiteral("new design.pv2"));
    OpenFromMenu(C::ImportPicture, picture);
    EXPECT_EQ(Doc().columns, 28);
    EXPECT_EQ(LaidInFile(asked.answer), edited);
}

TEST_F(WalkCloseTest, TheFirstNewAfterStartUpMakesADesign) {
    int asks = 0;
    Answer<CNewPav>([&](CNewPav& d) {
        ++asks;
        d.width = 14;
        d.height = 9;
        return IDOK;
    });
    EXPECT_EQ(ShownTitle(), QStringLiteral("Untitled - Pavelor"));
    // Ctrl+N as the keyboard sends it to the active window.
    Frame().activateWindow();
    QApplication::setActiveWindow(&Frame());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier);
    QApplication::sendEvent(Frame().View().viewport(), &press);
    EXPECT_EQ(asks, 1);
    EXPECT_EQ(Doc().designLoaded, 1);
    EXPECT_EQ(Doc().columns, 14);
    EXPECT_EQ(Doc().rows, 9);
}

// The design's name follows its file: the window's title, what Save proposes and the text
// report's name and heading.
TEST_F(WalkCloseTest, TheDesignIsKnownByTheFileItCameFrom) {
    const QString design = SavedDesign("garden");
    EXPECT_EQ(ShownTitle(), QStringLiteral("garden.pv2 - Pavelor"));
    Answer<CNewPav>([](CNewPav&) { return IDOK; });
    Frame().Action(C::FileNew)->trigger();
    EXPECT_EQ(ShownTitle(), QStringLiteral("New.pv2 - Pavelor"));
    // Save of the new design asks, proposing the new design's name, not the last file.
    Frame().Action(C::FileSave)->trigger();
    EXPECT_EQ(asked.proposals, QStringList{QStringLiteral("New.pv2")});

    OpenFromMenu(C::FileOpen, design);
    EXPECT_EQ(chosenKinds.back(), FileDialogKind::Open);
    EXPECT_EQ(ShownTitle(), QStringLiteral("garden.pv2 - Pavelor"));
    QString proposedReport;
    Answer<CInfoPav>([](CInfoPav& d) {
        d.onTextFile();
        return IDOK;
    });
    Answer<CFTexte>([&](CFTexte& d) {
        proposedReport = d.fileName;
        return IDOK;
    });
    ASSERT_TRUE(Run(C::Information));
    EXPECT_EQ(proposedReport, QStringLiteral("garden_T.txt"));
    const QByteArray report = ReadFile(dir.filePath(QStringLiteral("garden_T.txt")));
    EXPECT_TRUE(report.contains("Design = garden.pv2")) << report.left(200).toStdString();

    // An imported picture is known by the picture; Save As renames the window.
    const QString picture = WriteStripes(dir.filePath(QStringLiteral("meadow.png")), 12, 8);
    OpenFromMenu(C::ImportPicture, picture);
    EXPECT_EQ(ShownTitle(), QStringLiteral("meadow.png - Pavelor"));
    asked.answer = dir.filePath(QStringLiteral("meadow design.pv2"));
    Frame().Action(C::FileSaveAs)->trigger();
    EXPECT_EQ(ShownTitle(), QStringLiteral("meadow design.pv2 - Pavelor"));
    // A cancelled Save As keeps the name.
    asked.answer.clear();
    Frame().Action(C::FileSaveAs)->trigger();
    EXPECT_EQ(ShownTitle(), QStringLiteral("meadow design.pv2 - Pavelor"));
    EXPECT_EQ(Doc().title, QStringLiteral("meadow design.pv2"));
}

}  // namespace
