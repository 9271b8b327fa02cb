// The language-file tool, run as the build runs it, cut short by a real file-size limit at
// points through the whole file it writes: it fails with a message and the earlier language
// file stays as it was.
#include "support/file_size_limit.h"
#include "support/test_folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Declared so that posix_spawn can hand the child this process's environment.
extern char** environ;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as "<missing>". That can never equal the earlier text or
    // the whole output, so an absent file fails the comparisons.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Runs the tool on in and out; its exit code, and what it wrote to its error output.
int RunLangfile(const QString& in, const QString& out, QByteArray& errors) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard error, descriptor 2, becomes the pipe's write end. The child also
    // closes the read end so that it holds no copy of it.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const QByteArray tool = QFile::encodeName(TestBinFolder() + "/../tools/langfile");
    const QByteArray inPath = QFile::encodeName(in), outPath = QFile::encodeName(out);
    char* argv[] = {const_cast<char*>(tool.constData()), const_cast<char*>(inPath.constData()),
                    const_cast<char*>(outPath.constData()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, tool.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its own write end before reading. While any write end stays open, read
    // never sees end of file.
    close(pipeEnds[1]);
    char buffer[512];
    // Reads until end of file before calling waitpid, so a child writing more than the pipe holds
    // is never left blocked while the parent waits.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) errors.append(buffer, n);
    close(pipeEnds[0]);
    // When the spawn fails, the pipe has still been drained and closed; the result is then -1.
    if (spawned != 0) return -1;
    int status = 0;
    // A child ended by a signal, or a failed wait, gives -1 rather than an exit code.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Writes a 3000-line source and runs the tool once unrestricted to get the whole output. Then, for
// each cut point, it puts back an earlier file and reruns the tool under a file-size limit.
TEST(LangfileTool, AFileCutShortFailsAndKeepsTheEarlierOne) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("texts.txt"));
    const QString out = dir.filePath(QStringLiteral("Text_Pavelor-410.fil"));
    {
        QByteArray source;
        // 3000 lines, each with a two-byte UTF-8 character, make the output large enough to pass
        // the 65536-byte check below.
        for (int id = 1; id <= 3000; ++id)
            source += QByteArray::number(id) + ";Testo numero " + QByteArray::number(id * 7) +
                      " \xC3\xA0 posare\n";
        QFile file(in);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source);
    }
    QByteArray errors;
    ASSERT_EQ(RunLangfile(in, out, errors), 0) << errors.constData();
    const QByteArray whole = ReadAll(out);
    ASSERT_GT(whole.size(), 65536);
    const QByteArray earlier = "an earlier language file";
    auto putEarlier = [&] {
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(earlier);
    };
    auto run = [&](uint64_t limit) {
        return RunUnderFileSizeLimit(limit, [&](bool& told) {
            QByteArray said;
            const int code = RunLangfile(in, out, said);
            // A run counts as having told the user only when its error output contains "cannot
            // write".
            told = said.contains("cannot write");
            return code == 0;
        });
    };
    // Each limit comes from CutPoints for the whole output's size. Every run must end, must fail
    // and must report, leaving the earlier file byte for byte.
    for (uint64_t cut : CutPoints(uint64_t(whole.size()))) {
        SCOPED_TRACE(cut);
        putEarlier();
        const LimitedWrite cutShort = run(cut);
        EXPECT_TRUE(cutShort.ended);
        EXPECT_FALSE(cutShort.succeeded);
        EXPECT_TRUE(cutShort.toldUser);
        const QByteArray kept = ReadAll(out);
        EXPECT_TRUE(kept == earlier) << "the file holds " << kept.size() << " bytes";
        // Hidden files are listed too, so a leftover temporary file of any name makes the list
        // differ from the two expected files.
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("Text_Pavelor-410.fil"), QStringLiteral("texts.txt")}));
    }
    putEarlier();
    // With a limit equal to the whole size, the run succeeds and writes the same bytes as the
    // unrestricted run.
    const LimitedWrite room = run(uint64_t(whole.size()));
    EXPECT_TRUE(room.succeeded);
    EXPECT_TRUE(ReadAll(out) == whole);
}

}  // namespace
