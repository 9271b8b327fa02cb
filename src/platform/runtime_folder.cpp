#include "platform/runtime_folder.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

#ifdef Q_OS_UNIX
// Whether the path is a folder itself (a link is not), the user's own and his alone.
bool IsPrivateFolder(const QByteArray& path) {
    struct stat info {};
    if (lstat(path.constData(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 07777) == 0700;
}
#endif

}  // namespace

QString UsePrivateRuntimeFolder() {
#ifdef Q_OS_UNIX
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return {};
    const passwd* user = getpwuid(geteuid());
    if (user == nullptr || user->pw_name == nullptr) return {};
    // No temporary folder (TMPDIR names none that exists): Qt's own fall-back would lie at the
    // root of the file system.
    const QString temporary = QDir::tempPath();
    if (temporary.isEmpty()) return {};
    const QString folder =
        temporary + QStringLiteral("/runtime-") + QFile::decodeName(user->pw_name);
    const QByteArray path = QFile::encodeName(folder);
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return {};
    if (!IsPrivateFolder(path)) return {};
    qputenv("XDG_RUNTIME_DIR", path);
    return folder;
#else
    return {};
#endif
}
