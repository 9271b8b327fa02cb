// The tools the build runs to make the shipped palettes and their texture images, run as the
// build runs them, from their own folder where no language file lies: they make their files
// and print nothing, since nothing failed.
#include "support/test_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(BuildTools, MakeTheShippedFilesWithoutAWord) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir sources(TestSourceFolder() + QStringLiteral("/resources/palettes"));
    QStringList sourcePaths;
    for (const QString& name : sources.entryList({QStringLiteral("*.txt")}, QDir::Files))
        sourcePaths.append(sources.filePath(name));
    ASSERT_FALSE(sourcePaths.isEmpty());
    const QString tools = TestBinFolder() + QStringLiteral("/../tools/");
    ASSERT_TRUE(QDir(tools).entryList({QStringLiteral("*.fil")}).isEmpty())
        << "a language file beside the tools";
    const QString palettes = dir.filePath(QStringLiteral("Palettes"));
    const QString stamp = dir.filePath(QStringLiteral("textures.stamp"));
    const struct {
        const char* tool;
        QStringList arguments;
    } runs[] = {
        {"make_palettes", QStringList{palettes} + sourcePaths},
        {"make_textures", QStringList{dir.path(), stamp} + sourcePaths},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.tool);
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(tools + QString::fromLatin1(run.tool), run.arguments);
        ASSERT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_EQ(process.readAll().toStdString(), "");
    }
    for (const QString& path : sourcePaths) {
        const QString title = QFileInfo(path).completeBaseName();
        EXPECT_TRUE(QFile::exists(palettes + "/" + title + ".pal")) << title.toStdString();
    }
    EXPECT_TRUE(QFile::exists(stamp));
    EXPECT_FALSE(QDir(palettes + QStringLiteral("/Opaline")).isEmpty());
}

}  // namespace
