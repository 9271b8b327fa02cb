/*
 * Gives the program's folder, or one a test set, ending in '/' so that a file name can be appended
 * directly.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>

namespace {
QString overriddenFolder;
}

QString ProgramFolder() {
    QString folder =
        overriddenFolder.isEmpty() ? QCoreApplication::applicationDirPath() : overriddenFolder;
    if (!folder.endsWith(QChar('/'))) folder += QChar('/');
    return folder;
}

void SetProgramFolder(const QString& folder) {
    overriddenFolder = folder;
}
