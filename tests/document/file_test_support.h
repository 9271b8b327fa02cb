// What the tests of files the document writes share: a sink that fails as a full disk does,
// and writing and reading a file whole.
#pragma once

#include "platform/archive.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Writes through to the device until a number of bytes, then fails as a full disk would.
class FailingSink final : public ByteSink {
  public:
    FailingSink(QIODevice& device, size_t limit) : device_(device), left_(limit) {}
    void Write(const uint8_t* bytes, size_t size) override {
        const size_t n = std::min(size, left_);
        device_.write(reinterpret_cast<const char*>(bytes), qint64(n));
        left_ -= n;
        if (n < size) throw ArchiveError("no space left on the device");
    }

  private:
    QIODevice& device_;
    size_t left_;
};

// The bytes of a file, or "<missing>" when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Makes the file at path hold exactly these bytes; false when it cannot be written.
inline bool PutFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}
