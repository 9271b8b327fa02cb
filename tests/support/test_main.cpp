// The one main of every test executable: a QApplication on the offscreen platform, so that
// widget, font and printing tests run without a display, in folders of the tests' own.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

// A temporary folder (made 0700) for the environment variable, which names it while it lives.
void UseOwnFolder(const char* variable, const QTemporaryDir& folder) {
    if (folder.isValid()) qputenv(variable, QFile::encodeName(folder.path()));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps its sockets and locks in the runtime folder, and warns at every start without
    // one; the program's profile and Qt's dialogs keep their settings in the configuration
    // folder. The tests take private folders of their own for both, so that a run neither warns
    // nor rewrites the user's settings; they go when the tests end.
    const QTemporaryDir runtime;
    const QTemporaryDir configuration;
    UseOwnFolder("XDG_RUNTIME_DIR", runtime);
    UseOwnFolder("XDG_CONFIG_HOME", configuration);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
