// A file written whole or not at all. The bytes go to a temporary file beside the target; every
// write is checked, the bytes are forced to the disk, and only then is the temporary file
// renamed over the target. Any failure, the last bytes' included, leaves the earlier file as it
// was and no temporary file behind.
//
// QSaveFile alone is not enough: its device buffers writes, and the failure of the final flush
// that its commit() makes is not seen there, so a file cut short by a full disk or a file-size
// limit replaced the earlier one. Here the device is unbuffered, so each write reaches the
// system at once and a short write is retried until the system gives its error.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// The step at which a write failed, so that a message can say what the user may do about it.
enum class AtomicFailure {
    None,
    Create,   // no temporary file could be made beside the target (the folder cannot be written
              // to or is missing, or a folder has the target's name)
    Write,    // the bytes could not all be written and forced to the disk (a full disk, a
              // file-size limit, an input-output error) or the writer gave up
    Replace,  // the finished file could not take the target's name
};

class AtomicFile {
  public:
    explicit AtomicFile(const QString& path);
    // Abandons a file that was not committed: the target stays as it was.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file beside the target; false when it cannot be made.
    bool Open();
    // The open temporary file, for writers that take a device (archives through DeviceSink).
    // It is unbuffered: a writer must check the count of every write, and retry a short one.
    QIODevice& Device() { return file_; }
    // Writes every byte, going on after short writes; false (and Commit fails) when the
    // system refuses them.
    bool Write(const char* bytes, qint64 size);
    bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
    // The content could not be made whole: Commit will fail and keep the earlier file.
    void Fail(const QString& reason = QString());
    // Checks that no write failed, forces the bytes to the disk and renames the file over the
    // target. False, with the target untouched, when anything failed.
    bool Commit();
    // The system's text for the first failure (empty while none).
    const QString& ErrorString() const { return error_; }
    // The step of the first failure.
    AtomicFailure Failure() const { return stage_; }

  private:
    void Record(const QString& what, AtomicFailure stage = AtomicFailure::Write);

    QSaveFile file_;
    QString error_;
    AtomicFailure stage_ = AtomicFailure::None;
    bool failed_ = false;
    bool committed_ = false;
};

// Writes `bytes` as the whole of the file at `path` through an AtomicFile. On failure the
// earlier file is kept and `error`, when given, receives the system's text, `failure` the step.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                         AtomicFailure* failure = nullptr);

// Whether a file written at `target` would replace the file known as `file`: the two names are
// the same path (compared without regard to case, as the program's home system does), or they
// lead to the same file once every symbolic link is followed.
bool WouldReplace(const QString& target, const QString& file);
