// The runtime folder that Qt asks XDG_RUNTIME_DIR for, staged for real in a temporary folder
// of the test's own: where the variable is unset, the program takes the folder Qt would fall
// back to when it is sound (made when missing), and leaves the variable unset, for Qt to warn
// about, whenever it is not. And the folders of the tests' own: a test executable started
// without the variable says nothing of it, and writes nothing into the user's settings.
#include "platform/runtime_folder.h"
#include "platform/profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace {

// The variable's value, or "(unset)".
QByteArray RuntimeVariable() {
    return qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") ? qgetenv("XDG_RUNTIME_DIR")
                                                        : QByteArray("(unset)");
}

mode_t ModeOf(const QString& path) {
    struct stat info {};
    if (lstat(QFile::encodeName(path).constData(), &info) != 0) return 0;
    return info.st_mode;
}

class RuntimeFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temporary.isValid());
        savedRuntime = RuntimeVariable();
        savedTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        qunsetenv("XDG_RUNTIME_DIR");
        const passwd* user = getpwuid(geteuid());
        ASSERT_NE(user, nullptr);
        folder = temporary.filePath(QStringLiteral("runtime-") + QFile::decodeName(user->pw_name));
    }
    void TearDown() override {
        if (savedRuntime == "(unset)")
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
        qputenv("TMPDIR", savedTemp);
    }
    QTemporaryDir temporary;
    QString folder;  // where Qt falls back to
    QByteArray savedRuntime;
    QByteArray savedTemp;
};

TEST_F(RuntimeFolderTest, ASoundFolderIsTakenAndAnUnsoundOneLeftToQt) {
    const QString elsewhere = temporary.filePath(QStringLiteral("elsewhere"));
    struct Case {
        const char* what;
        std::function<void()> stage;
        bool taken;
    };
    const Case cases[] = {
        {"missing: made private", [] {}, true},
        {"a private folder", [&] { ASSERT_EQ(mkdir(QFile::encodeName(folder), 0700), 0); }, true},
        {"a folder others may enter",
         [&] {
             ASSERT_EQ(mkdir(QFile::encodeName(folder), 0700), 0);
             ASSERT_EQ(chmod(QFile::encodeName(folder), 0755), 0);
         },
         false},
        {"a folder others may write in",
         [&] {
             ASSERT_EQ(mkdir(QFile::encodeName(folder), 0700), 0);
             ASSERT_EQ(chmod(QFile::encodeName(folder), 01777), 0);
         },
         false},
        {"a link onto a private folder",
         [&] {
             ASSERT_EQ(mkdir(QFile::encodeName(elsewhere), 0700), 0);
             ASSERT_TRUE(QFile::link(elsewhere, folder));
         },
         false},
        {"a file",
         [&] {
             QFile file(folder);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(
                 file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.stage();
        const mode_t before = ModeOf(folder);
        const QString taken = UsePrivateRuntimeFolder();
        if (c.taken) {
            EXPECT_EQ(taken, folder);
            EXPECT_EQ(RuntimeVariable(), QFile::encodeName(folder));
            EXPECT_EQ(ModeOf(folder), mode_t(S_IFDIR | 0700));
        } else {
            EXPECT_EQ(taken, QString());
            EXPECT_EQ(RuntimeVariable(), "(unset)");
            EXPECT_EQ(ModeOf(folder), before);  // as it was: Qt's own check may mend it, and say so
        }
        qunsetenv("XDG_RUNTIME_DIR");
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        QDir(elsewhere).removeRecursively();
    }
}

TEST_F(RuntimeFolderTest, AFolderOfAnotherUserIsNotTaken) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    ASSERT_EQ(mkdir(QFile::encodeName(folder), 0700), 0);
    ASSERT_EQ(chown(QFile::encodeName(folder), 65534, 65534), 0);
    EXPECT_EQ(UsePrivateRuntimeFolder(), QString());
    EXPECT_EQ(RuntimeVariable(), "(unset)");
}

TEST_F(RuntimeFolderTest, AVariableAlreadySetIsLeftAsItIs) {
    for (const QByteArray& value : {QByteArray("/nowhere/at/all"), QFile::encodeName(folder)}) {
        qputenv("XDG_RUNTIME_DIR", value);
        EXPECT_EQ(UsePrivateRuntimeFolder(), QString());
        EXPECT_EQ(RuntimeVariable(), value);
        EXPECT_FALSE(QFileInfo::exists(folder));
    }
}

// A temporary folder that is not there: nothing is made, least of all at the root.
TEST_F(RuntimeFolderTest, AMissingTemporaryFolderLeavesTheVariableUnset) {
    const passwd* user = getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    const QString atTheRoot = QStringLiteral("/runtime-") + QFile::decodeName(user->pw_name);
    const bool wasThere = QFileInfo::exists(atTheRoot);
    qputenv("TMPDIR", QFile::encodeName(temporary.filePath(QStringLiteral("gone"))));
    EXPECT_EQ(UsePrivateRuntimeFolder(), QString());
    EXPECT_EQ(RuntimeVariable(), "(unset)");
    EXPECT_EQ(QFileInfo::exists(atTheRoot), wasThere);
    if (!wasThere) QDir(atTheRoot).removeRecursively();
}

// What the tests' main gives every test: this executable started again as from a shell without
// a runtime folder and with a configuration folder of the user's (here an empty one), running a
// test that writes the program's profile: Qt says nothing of the runtime folder, and the user's
// configuration folder stays as it was.
TEST(TestExecutable, StartsQuietlyAndLeavesTheUsersSettingsAlone) {
    QTemporaryDir users;
    ASSERT_TRUE(users.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), users.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=TestExecutable.WritesTheProfile")});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_TRUE(child.readAllStandardOutput().contains("[  PASSED  ] 1 test"));
    const QByteArray errors = child.readAllStandardError();
    EXPECT_FALSE(errors.contains("XDG_RUNTIME_DIR")) << errors.toStdString();
    EXPECT_EQ(QDir(users.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
}

// A value written through the program's own profile, as the document's settings are: in the
// tests' configuration folder. The test above runs it in the child.
TEST(TestExecutable, WritesTheProfile) {
    const QString section = QStringLiteral("Narvek\\Pavelor");
    CurrentProfile().SetValue(section, QStringLiteral("probe"), 1);
    const std::optional<QVariant> value = CurrentProfile().Value(section, QStringLiteral("probe"));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->toInt(), 1);
}

}  // namespace
