// The language-file tool, run as the build runs it: a source and its language file turn into
// each other, the shipped sources coming back byte for byte; cut short by a real file-size
// limit at points through the whole file it writes, it fails with a message and the earlier
// language file stays as it was.
#include "model/text/language_file.h"
#include "support/file_size_limit.h"
#include "support/fixture_language.h"
#include "support/test_folders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The test's own environment, passed unchanged to the spawned tool.
extern char** environ;

namespace {

// A file that cannot be opened reads as the marker "<missing>", so comparing it with real content
// fails instead of matching an empty array.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Runs the tool on in and out; its exit code, and what it wrote to its error output.
int RunLangfile(const QString& in, const QString& out, QByteArray& errors) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard error is the pipe's write end, and its copy of the read end is
    // closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // The tool is expected in the tools folder beside the test binaries' folder.
    const QByteArray tool = QFile::encodeName(TestBinFolder() + "/../tools/langfile");
    const QByteArray inPath = QFile::encodeName(in), outPath = QFile::encodeName(out);
    char* argv[] = {const_cast<char*>(tool.constData()), const_cast<char*>(inPath.constData()),
                    const_cast<char*>(outPath.constData()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, tool.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its write end before reading. Otherwise read never sees end of file
    // when the child exits, and the loop blocks.
    close(pipeEnds[1]);
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) errors.append(buffer, n);
    close(pipeEnds[0]);
    // On a failed spawn the pipe is already drained and closed, so no wait is needed.
    if (spawned != 0) return -1;
    int status = 0;
    // A child that did not exit normally, for example one ended by a signal, also gives -1.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Runs the tool from in to out, expecting it to succeed; what it wrote.
QByteArray Converted(const QString& in, const QString& out) {
    QByteArray errors;
    EXPECT_EQ(RunLangfile(in, out, errors), 0) << errors.constData();
    // Any error output counts as a failure, even with exit code 0.
    EXPECT_TRUE(errors.isEmpty()) << errors.constData();
    return ReadAll(out);
}

TEST(LangfileTool, TheShippedSourcesComeBackByteForByte) {
    QTemporaryDir dir;
    const QDir sources(TestSourceFolder() + QStringLiteral("/resources/lang"));
    const QStringList names = sources.entryList({QStringLiteral("*.txt")}, QDir::Files)
                                  .filter(QRegularExpression(QStringLiteral("^[0-9A-F]+\\.txt$")));
    ASSERT_GE(names.size(), 2) << names.join(' ').toStdString();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // The id is the name without ".txt", and it names the language file the build made from
        // that source.
        const QString id = name.chopped(4);
        const QByteArray source = ReadAll(sources.filePath(name));
        const QByteArray languageFile =
            Converted(sources.filePath(name), dir.filePath(QStringLiteral("made.fil")));
        // Each source is checked three ways: the output equals the built file, converting it back
        // restores the source exactly, and converting that again gives the same language file.
        EXPECT_TRUE(languageFile == ReadAll(TestBinFolder() + "/" + LanguageFileName(id)))
            << "not the language file the build put beside the program";
        const QByteArray back = Converted(dir.filePath(QStringLiteral("made.fil")),
                                          dir.filePath(QStringLiteral("back.txt")));
        EXPECT_TRUE(back == source) << "the source came back as " << back.left(80).toStdString();
        EXPECT_TRUE(Converted(dir.filePath(QStringLiteral("back.txt")),
                              dir.filePath(QStringLiteral("again.fil"))) == languageFile);
    }
}

// A source in another form makes the same language file as its plain UTF-8 form with LF
// line ends, which is what the language file gives back.
TEST(LangfileTool, SourcesInOtherFormsMakeTheSameLanguageFile) {
    QTemporaryDir dir;
    // The source holds a comment line, a blank line, non-ASCII text and a written \n escape, and
    // all of them must come back unchanged.
    const QString plain = QString::fromUtf8("1;OK\n\n# a note\n7;Caf\xC3\xA9 \xE2\x82\xAC; \\n\n");
    const QString plainPath = dir.filePath(QStringLiteral("plain.txt"));
    ASSERT_TRUE(WriteBytes(plainPath, plain.toUtf8()));
    const QByteArray expected = Converted(plainPath, dir.filePath(QStringLiteral("plain.fil")));
    // FF FE is the UTF-16LE byte-order mark.
    ASSERT_TRUE(expected.startsWith("\xFF\xFE"));
    QString crlf = plain;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const struct {
        const char* form;
        QByteArray bytes;
    } forms[] = {
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + plain.toUtf8()},
        {"CR LF line ends", crlf.toUtf8()},
        {"no line end after the last line", plain.chopped(1).toUtf8()},
        {"UTF-16LE with a byte-order mark", Utf16WithMark(plain)},
        {"UTF-16LE with CR LF line ends", Utf16WithMark(crlf)},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.form);
        const QString in = dir.filePath(QStringLiteral("source.txt"));
        ASSERT_TRUE(WriteBytes(in, f.bytes));
        // Each form overwrites the same source path. Its language file must equal the plain one,
        // and turning it back gives the plain UTF-8 bytes, not the form it came from.
        EXPECT_TRUE(Converted(in, dir.filePath(QStringLiteral("made.fil"))) == expected);
        EXPECT_TRUE(Converted(dir.filePath(QStringLiteral("made.fil")),
                              dir.filePath(QStringLiteral("back.txt"))) == plain.toUtf8());
    }
}

// A language file whose texts could not stand as lines of a source is refused, and nothing
// is written.
TEST(LangfileTool, ALanguageFileThatMakesNoSourceIsRefused) {
    QTemporaryDir dir;
    const struct {
        const char* holds;
        QStringList lines;
        const char* said;
    } cases[] = {
        {"a line break in a text", {"1;one", "2;two\nlines"}, ":2: character U+000A"},
        {"half a UTF-16 pair",
         {"1;one", QStringLiteral("2;x") + QChar(0xD800)},
         ":2: a text holds half a UTF-16 pair"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holds);
        const QString in = dir.filePath(QStringLiteral("Text_Pavelor-410.fil"));
        const QString out = dir.filePath(QStringLiteral("back.txt"));
        ASSERT_TRUE(WriteBytes(in, BuildLanguageFile(c.lines)));
        QByteArray errors;
        EXPECT_EQ(RunLangfile(in, out, errors), 1);
        EXPECT_TRUE(errors.contains(c.said)) << errors.constData();
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST(LangfileTool, AFileCutShortFailsAndKeepsTheEarlierOne) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("texts.txt"));
    const QString out = dir.filePath(QStringLiteral("Text_Pavelor-410.fil"));
    {
        QByteArray source;
        // 3000 lines of non-ASCII text make a language file larger than 64 KiB, so the cut points
        // spread over a large file.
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
    // A known short file stands in the output's place before each run, to show whether a failed
    // run touched it.
    auto putEarlier = [&] {
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(earlier);
    };
    // told records whether the tool said it cannot write; the result records whether it exited
    // with 0.
    auto run = [&](uint64_t limit) {
        return RunUnderFileSizeLimit(limit, [&](bool& told) {
            QByteArray said;
            const int code = RunLangfile(in, out, said);
            told = said.contains("cannot write");
            return code == 0;
        });
    };
    // At every cut the tool must end, fail and report it. The earlier file must stay as it was,
    // and no other file, hidden ones included, may be left in the folder.
    for (uint64_t cut : CutPoints(uint64_t(whole.size()))) {
        SCOPED_TRACE(cut);
        putEarlier();
        const LimitedWrite cutShort = run(cut);
        EXPECT_TRUE(cutShort.ended);
        EXPECT_FALSE(cutShort.succeeded);
        EXPECT_TRUE(cutShort.toldUser);
        const QByteArray kept = ReadAll(out);
        EXPECT_TRUE(kept == earlier) << "the file holds " << kept.size() << " bytes";
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("Text_Pavelor-410.fil"), QStringLiteral("texts.txt")}));
    }
    putEarlier();
    // A limit of exactly the file's size is enough, and the output matches the unlimited run byte
    // for byte.
    const LimitedWrite room = run(uint64_t(whole.size()));
    EXPECT_TRUE(room.succeeded);
    EXPECT_TRUE(ReadAll(out) == whole);
}

}  // namespace
