// Reads a text file line by line: UTF-16LE when the file starts with a byte-order mark,
// otherwise ANSI text in the Windows-1252 code page.
#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// A file that cannot be opened or read. The cause chooses the message shown to the user.
class FileError : public std::runtime_error {
  public:
    enum class Cause { None, FileNotFound, AccessDenied, Generic };
    FileError(Cause cause, const QString& fileName);
    Cause cause() const { return cause_; }
    const QString& fileName() const { return fileName_; }

  private:
    Cause cause_;
    QString fileName_;
};

class TextFileReader {
  public:
    // Reads the whole file; throws FileError when it cannot be opened or read.
    explicit TextFileReader(const QString& path);
    // The same over bytes already in memory.
    static TextFileReader FromBytes(const QByteArray& bytes);

    // The next line without its line end ("\n" or "\r\n"); false at the end of the file.
    bool ReadString(QString& line);
    bool IsUtf16() const { return utf16_; }

  private:
    TextFileReader() = default;
    void Decode(const QByteArray& bytes);

    QString text_;
    qsizetype pos_ = 0;
    bool utf16_ = false;
};
