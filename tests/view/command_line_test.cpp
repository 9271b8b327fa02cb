// The program's command line as a user types it in a terminal, the program started for real:
// --help and --version print what they say and end without a window, in the language of the
// user's profile; an unknown option is named, with an error status; a start without
// XDG_RUNTIME_DIR says nothing of it; and "--" lets a file named with a leading dash be opened.
#include "window_test_support.h"

#include "document/file_test_support.h"
#include "support/fixture_document.h"
#include "view/app/pavelor_app.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CommandLineTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(home.isValid());
    }
    struct Run {
        bool ended = false;
        int status = -1;
        QString out, err;
    };
    // The program run with the arguments, its profile (and so its language) in a home of the
    // test's own, from a session without a runtime folder; a program that does not end in
    // 20 seconds (a window opened) is stopped.
    Run Start(const QStringList& arguments, const QString& language) {
        const QString config = home.filePath(QStringLiteral(".config"));
        QSettings(config + QStringLiteral("/Narvek/Pavelor.ini"), QSettings::IniFormat)
            .setValue(QStringLiteral("Narvek/ThreadLocal"), language);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        environment.insert(QStringLiteral("TMPDIR"), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(TestBinFolder() + QStringLiteral("/pavelor"), arguments);
        Run run;
        run.ended = program.waitForFinished(20000);
        if (!run.ended) {
            program.kill();
            program.waitForFinished();
        }
        run.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
        run.err = QString::fromLocal8Bit(program.readAllStandardError());
        return run;
    }
    QTemporaryDir home;
};

// The usage, in both shipped languages, as the language files give its lines.
TEST_F(CommandLineTest, HelpPrintsTheUsageAndEnds) {
    for (const QString& language : {QStringLiteral("409"), QStringLiteral("40c")}) {
        SetLanguage(language);
        const QString expected = LoadText(3580).arg(QStringLiteral("pavelor")) + "\n" +
                                 LoadText(3581) + "\n\n" + LoadText(3582) + "\n" +
                                 QStringLiteral("  -h, --help      ") + LoadText(3583) + "\n" +
                                 QStringLiteral("  --version       ") + LoadText(3584) + "\n";
        for (const QStringList& arguments :
             {QStringList{"--help"}, QStringList{"-h"}, QStringList{"-help"},
              QStringList{"design.pv2", "--help"}, QStringList{"--bogus", "--help"}}) {
            SCOPED_TRACE((language + " " + arguments.join(' ')).toStdString());
            const Run run = Start(arguments, language);
            ASSERT_TRUE(run.ended) << "a window was opened";
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.out.toStdString(), expected.toStdString());
            EXPECT_EQ(run.err.toStdString(), "");
        }
    }
}

TEST_F(CommandLineTest, VersionPrintsTheNameAndVersionOfTheAboutBox) {
    SetLanguage(QStringLiteral("409"));
    const Run run = Start({"--version"}, QStringLiteral("409"));
    ASSERT_TRUE(run.ended) << "a window was opened";
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.toStdString(), (LoadText(201) + "\n").toStdString());
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Pavelor "))) << run.out.toStdString();
    EXPECT_EQ(run.err.toStdString(), "");
}

// The application is made before the options are read to the end (Qt takes its own): the
// error stream holds the message and nothing else, not even Qt's word on the runtime folder.
TEST_F(CommandLineTest, AnUnknownOptionIsNamedWithAnErrorStatus) {
    struct Case {
        QStringList arguments;
        const char* named;
    };
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"-x"}, "-x"},
        {{"--colour=red", "design.pv2"}, "--colour"},
        {{"design.pv2", "--verbose"}, "--verbose"},
        {{"-style", "fusion", "--bogus"}, "--bogus"},  // Qt's own option is Qt's
    };
    for (const QString& language : {QStringLiteral("409"), QStringLiteral("40c")}) {
        SetLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE((language + " " + c.arguments.join(' ')).toStdString());
            const Run run = Start(c.arguments, language);
            ASSERT_TRUE(run.ended) << "a window was opened";
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out.toStdString(), "");
            const QString said =
                LoadText(3585).arg(QStringLiteral("pavelor"), QString::fromLatin1(c.named));
            EXPECT_EQ(run.err.toStdString(), (said + "\n").toStdString());
        }
    }
}

// A file whose name begins with a dash, after "--", is the file to open.
TEST_F(CommandLineTest, AfterTwoDashesADashedNameIsAFile) {
    const QString path = home.filePath(QStringLiteral("-odd.pv2"));
    ASSERT_TRUE(PutFile(path, BuildDocumentFile(DocumentFileLayout{})));
    const QString before = QDir::currentPath();
    QDir::setCurrent(home.path());
    PavelorSession session;
    session.ProcessCommandLine({"--", "-odd.pv2"});
    QDir::setCurrent(before);
    EXPECT_EQ(session.Document().designLoaded, 1);
    EXPECT_EQ(session.RecentFiles().Files(), QStringList{QFileInfo(path).absoluteFilePath()});
}

}  // namespace
