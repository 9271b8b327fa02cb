// File > Import picture in the program's real file dialog: its first entry finds every kind of
// picture the program reads, by the usual spellings of their extensions, whatever their case;
// other files stay out of it.
#include "view/app/file_dialogs.h"
#include "view/commands/command_ids.h"
#include "walk_support.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QRegularExpression>

namespace {

namespace C = CommandId;

constexpr int kTextPictureFiles = 3111;

using WalkImportDialog = WalkTest;

// The names the dialog lists in its folder once it has read it (waiting a bounded time).
QStringList ListedNames(QFileDialog& dialog, const QString& folder, int expected) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model) return {};
    QStringList names;
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const QModelIndex root = model->index(folder);
        names.clear();
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex item = model->index(row, 0, root);
            if (model->flags(item) & Qt::ItemIsEnabled) names << item.data().toString();
        }
        if (names.size() >= expected) break;
    }
    names.sort();
    return names;
}

TEST_F(WalkImportDialog, TheFirstEntryFindsEveryPictureWhateverTheCaseOfItsName) {
    const QStringList pictures = {
        "drawing.BMP", "Mixed.Jpeg", "PHOTO2.JPG", "logo.Png", "old.dib",  "photo.jpg", "scan.TIFF",
        "scan2.tif",   "shot.jpe",   "sign.WBMP",  "art.psd",  "disc.PCD", "fax.pcx",   "game.tga"};
    const QStringList others = {"design.pv2", "notes.txt", "photo.jpg.bak"};
    for (const QString& name : pictures + others) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    QStringList listed;
    QString firstFilter;
    QStringList filters;
    bool shown = false;
    WhenAFileDialogShows([&](QFileDialog& dialog) {
        shown = true;
        filters = dialog.nameFilters();
        firstFilter = dialog.selectedNameFilter();
        dialog.setDirectory(dir.path());
        listed = ListedNames(dialog, dir.path(), int(pictures.size()));
        dialog.reject();
    });
    Run(C::ImportPicture);
    ASSERT_TRUE(shown);
    ASSERT_FALSE(filters.isEmpty());
    // The entry of every picture type comes first, shown by its description alone.
    EXPECT_EQ(firstFilter, LoadText(kTextPictureFiles));
    EXPECT_TRUE(filters.front().startsWith(firstFilter + " (")) << filters.front().toStdString();
    QStringList expected = pictures;
    expected.sort();
    EXPECT_EQ(listed, expected);
}

// A desktop's own dialog may match the patterns as they are written, case and all: each
// picture entry's patterns find its extensions in any case even then.
TEST(ImportDialogFilters, ThePatternsMatchEveryCaseEvenWhereCaseCounts) {
    const QStringList filters = FileDialogFilters(FileDialogKind::Import);
    auto matches = [](const QString& entry, const QString& name) {
        const qsizetype open = entry.lastIndexOf(u'(');
        const QStringList patterns = entry.mid(open + 1).chopped(1).split(u' ', Qt::SkipEmptyParts);
        // Anchored and case-sensitive, as a glob is.
        for (const QString& pattern : patterns)
            if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
                    .match(name)
                    .hasMatch())
                return true;
        return false;
    };
    struct Case {
        int entry;  // in the import dialog's list
        QStringList names;
    };
    const Case cases[] = {
        {1, {"a.jpg", "a.JPG", "a.Jpg", "a.jpeg", "a.JPEG", "a.jpe"}},
        {2, {"a.bmp", "a.BMP", "a.dib"}},
        {3, {"a.tif", "a.TIF", "a.tiff", "a.TIFF", "a.Tiff"}},
        {7, {"a.png", "a.PNG"}},
        {9, {"a.wbmp", "a.WBMP"}},
    };
    for (const Case& c : cases) {
        for (const QString& name : c.names) {
            EXPECT_TRUE(matches(filters[c.entry], name))
                << qPrintable(filters[c.entry]) << " " << qPrintable(name);
            EXPECT_TRUE(matches(filters[0], name)) << qPrintable(name);
        }
        EXPECT_FALSE(matches(filters[c.entry], QStringLiteral("a.txt")));
    }
    for (const char* other : {"a.pv2", "a.txt", "a.jpg.bak", "jpg"})
        EXPECT_FALSE(matches(filters[0], QString::fromLatin1(other))) << other;
}

}  // namespace
