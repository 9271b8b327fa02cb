/*
 * Holds a whole text file, decoded once into text_, and hands it out line by line. The constructor
 * reads the file or throws FileError, FromBytes takes bytes already in memory, and both pass them
 * to Decode. ReadString then moves pos_ forward through text_, one line per call.
 */
#include "platform/text_file_reader.h"

#include "platform/text_codec.h"

#include <QFile>
#include <QFileInfo>

FileError::FileError(Cause cause, const QString& fileName)
    : std::runtime_error(fileName.toStdString()), cause_(cause), fileName_(fileName) {}

TextFileReader::TextFileReader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        FileError::Cause cause = FileError::Cause::Generic;
        // A missing file counts as not found; a permissions error, or a file that exists but is
        // unreadable, counts as access denied; anything else is generic.
        if (file.error() == QFileDevice::OpenError && !QFileInfo::exists(path))
            cause = FileError::Cause::FileNotFound;
        else if (file.error() == QFileDevice::PermissionsError ||
                 (QFileInfo::exists(path) && !QFileInfo(path).isReadable()))
            cause = FileError::Cause::AccessDenied;
        throw FileError(cause, path);
    }
    const QByteArray bytes = file.readAll();
    // A failure while reading, after the file opened, is reported as generic.
    if (file.error() != QFileDevice::NoError) throw FileError(FileError::Cause::Generic, path);
    Decode(bytes);
}

TextFileReader TextFileReader::FromBytes(const QByteArray& bytes) {
    TextFileReader reader;
    reader.Decode(bytes);
    return reader;
}

void TextFileReader::Decode(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const size_t size = size_t(bytes.size());
    // Without the FF FE mark the bytes are read as Windows-1252; with it, the mark itself is left
    // out of the text.
    utf16_ = size >= 2 && data[0] == 0xFF && data[1] == 0xFE;
    if (!utf16_) {
        text_ = DecodeWindows1252(data, size);
        return;
    }
    // An odd last byte is not a whole unit and is dropped.
    const size_t units = (size - 2) / 2;
    text_ = QString(qsizetype(units), Qt::Uninitialized);
    QChar* out = text_.data();
    for (size_t i = 0; i < units; ++i)
        out[i] = QChar(char16_t(data[2 + 2 * i] | (data[3 + 2 * i] << 8)));
}

bool TextFileReader::ReadString(QString& line) {
    if (pos_ >= text_.size()) return false;
    qsizetype end = text_.indexOf(QChar('\n'), pos_);
    qsizetype next = end + 1;
    // With no newline left, the line runs to the end of the text, and the next call returns false.
    if (end < 0) end = next = text_.size();
    qsizetype stop = end;
    // Only a '\r' right before the line end is removed. "a\r\nb" gives "a" and then "b"; "a\n"
    // gives "a" and then false, with no empty last line.
    if (stop > pos_ && text_[stop - 1] == QChar('\r')) --stop;
    line = text_.mid(pos_, stop - pos_);
    pos_ = next;
    return true;
}
