#include "platform/atomic_file.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Forces the file's bytes to the disk; the system's text when that fails. A file system that
// cannot sync (EINVAL, ENOTSUP) is not a failure of the write.
QString SyncToDisk(int handle) {
    if (handle < 0) return QString();
#ifdef Q_OS_WIN
    if (_commit(handle) == 0) return QString();
    const int error = errno;
    if (error == EBADF) return QString();
#else
    int result;
    do {
        result = ::fsync(handle);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return QString();
    const int error = errno;
    if (error == EINVAL || error == ENOTSUP || error == EROFS) return QString();
#endif
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

AtomicFile::AtomicFile(const QString& path) : file_(path) {}

AtomicFile::~AtomicFile() {
    if (file_.isOpen() && !committed_) file_.cancelWriting();
    // QSaveFile's destructor removes the temporary file of an uncommitted save.
}

bool AtomicFile::Open() {
    if (file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return true;
    Record(file_.errorString(), AtomicFailure::Create);
    return false;
}

void AtomicFile::Record(const QString& what, AtomicFailure stage) {
    if (!failed_) {
        error_ = what.isEmpty() ? QStringLiteral("write failed") : what;
        stage_ = stage;
    }
    failed_ = true;
}

bool AtomicFile::Write(const char* bytes, qint64 size) {
    if (failed_ || !file_.isOpen()) {
        Record(QString());
        return false;
    }
    // A write that crosses a size limit or fills the disk writes what fits; the next one
    // carries the system's error.
    while (size > 0) {
        const qint64 written = file_.write(bytes, size);
        if (written <= 0) {
            Record(file_.errorString());
            return false;
        }
        bytes += written;
        size -= written;
    }
    return true;
}

void AtomicFile::Fail(const QString& reason) {
    Record(reason);
}

bool AtomicFile::Commit() {
    if (committed_) return true;
    if (!file_.isOpen()) {
        Record(QString(), AtomicFailure::Create);
        return false;
    }
    // A writer that used the device directly may have ignored a failed write: the device
    // keeps its error.
    if (!failed_ && file_.error() != QFileDevice::NoError) Record(file_.errorString());
    if (!failed_) {
        const QString sync = SyncToDisk(file_.handle());
        if (!sync.isEmpty()) Record(sync);
    }
    if (failed_) {
        file_.cancelWriting();
        file_.commit();  // removes the temporary file; the target is not touched
        return false;
    }
    if (!file_.commit()) {
        Record(file_.errorString(), AtomicFailure::Replace);
        return false;
    }
    committed_ = true;
    return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error,
                         AtomicFailure* failure) {
    AtomicFile file(path);
    const bool written = file.Open() && file.Write(bytes) && file.Commit();
    if (!written && error) *error = file.ErrorString();
    if (failure) *failure = file.Failure();
    return written;
}

bool WouldReplace(const QString& target, const QString& file) {
    if (target.isEmpty() || file.isEmpty()) return false;
    const QFileInfo written(target), known(file);
    if (written.absoluteFilePath().compare(known.absoluteFilePath(), Qt::CaseInsensitive) == 0)
        return true;
    const QString realTarget = written.canonicalFilePath();
    const QString realFile = known.canonicalFilePath();
    if (realTarget.isEmpty() || realFile.isEmpty()) return false;
#ifdef Q_OS_WIN
    return realTarget.compare(realFile, Qt::CaseInsensitive) == 0;
#else
    return realTarget == realFile;
#endif
}
