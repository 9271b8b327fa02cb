/*
 * Writes and reads little-endian binary values through a 64 KiB buffer, in the one direction fixed
 * by the constructor. Storing fills the buffer and passes it to a ByteSink. Loading refills it
 * from a ByteSource. Memory sinks and sources are given, along with QIODevice ones; a sequential
 * device is read completely at construction, so its remaining size is known. Failures are thrown
 * as ArchiveError. A failure recorded on the sink is thrown again by later writes and flushes, and
 * the destructor records its flush failure instead of throwing. Loading checks counts against
 * BytesLeft before it allocates.
 */
#include "platform/archive.h"

#include "platform/text_codec.h"

#include <QIODevice>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr size_t kBufferSize = 64 * 1024;

}  // namespace

void MemorySink::Write(const uint8_t* bytes, size_t size) {
    // Returning early for size 0 means bytes is never touched then.
    if (size == 0) return;
    bytes_.insert(bytes_.end(), bytes, bytes + size);
}

// Each source keeps its own copy of the bytes.
MemorySource::MemorySource(const uint8_t* bytes, size_t size) : bytes_(bytes, bytes + size) {}

MemorySource::MemorySource(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

MemorySource::MemorySource(const QByteArray& bytes)
    : bytes_(reinterpret_cast<const uint8_t*>(bytes.constData()),
             reinterpret_cast<const uint8_t*>(bytes.constData()) + bytes.size()) {}

size_t MemorySource::Read(uint8_t* bytes, size_t size) {
    // position_ never passes the end, so the subtraction cannot wrap; at the end the read gives 0.
    const size_t n = std::min(size, bytes_.size() - position_);
    if (n > 0) std::memcpy(bytes, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

void DeviceSink::Write(const uint8_t* bytes, size_t size) {
    // A failure recorded earlier is thrown again before anything is written.
    if (Failed()) throw ArchiveError(Failure());
    // A short write is continued for the rest. A write of nothing or an error records the failure
    // with the device's error text.
    while (size > 0) {
        const qint64 written =
            device_.write(reinterpret_cast<const char*>(bytes), static_cast<qint64>(size));
        if (written <= 0) {
            const std::string what =
                "cannot write the file: " + device_.errorString().toStdString();
            RecordFailure(what);
            throw ArchiveError(what);
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
}

void DeviceSink::RecordFailure(const std::string& what) {
    ByteSink::RecordFailure(what);
    // For a QSaveFile, cancelling makes the later commit fail, so the target file is left as it
    // was.
    if (auto* saveFile = qobject_cast<QSaveFile*>(&device_)) saveFile->cancelWriting();
}

DeviceSource::DeviceSource(QIODevice& device)
    : device_(device), sequential_(device.isSequential()) {
    // A random-access device is read on demand in Read.
    if (!sequential_) return;
    // Reads until the device ends: a read that gives nothing waits for more, and a wait that
    // sees nothing more (end of the pipe, the peer gone, or a long silence) ends the stream.
    constexpr int kWaitMs = 30000;
    for (;;) {
        const QByteArray chunk = device_.read(qint64(kBufferSize));
        if (!chunk.isEmpty()) {
            stream_.append(chunk);
            continue;
        }
        // A read that gave nothing while bytes are still available is tried again at once.
        // Otherwise a wait of up to 30 s decides whether more will come.
        if (device_.bytesAvailable() > 0) continue;
        if (!device_.waitForReadyRead(kWaitMs)) break;
    }
}

size_t DeviceSource::Read(uint8_t* bytes, size_t size) {
    if (sequential_) {
        const size_t n = std::min(size, size_t(stream_.size() - streamPosition_));
        if (n > 0) std::memcpy(bytes, stream_.constData() + streamPosition_, n);
        streamPosition_ += qsizetype(n);
        return n;
    }
    size_t total = 0;
    // Reads until the request is met or the device gives nothing, so fewer bytes come back at the
    // end.
    while (total < size) {
        const qint64 n =
            device_.read(reinterpret_cast<char*>(bytes + total), static_cast<qint64>(size - total));
        if (n <= 0) break;
        total += static_cast<size_t>(n);
    }
    return total;
}

uint64_t DeviceSource::Remaining() const {
    if (sequential_) return static_cast<uint64_t>(stream_.size() - streamPosition_);
    // The size of a random-access device minus its position, never below 0.
    const qint64 left = device_.size() - device_.pos();
    return left > 0 ? static_cast<uint64_t>(left) : 0;
}

CArchive::CArchive(ByteSink& sink) : mode_(Mode::Store), sink_(&sink), buffer_(kBufferSize) {}

CArchive::CArchive(ByteSource& source)
    : mode_(Mode::Load), source_(&source), buffer_(kBufferSize) {}

CArchive::~CArchive() {
    if (!IsStoring()) return;
    try {
        Flush();
    } catch (const std::exception& e) {
        // A destructor cannot throw: the failure goes to the sink, where the save sees it.
        sink_->RecordFailure(e.what());
    } catch (...) {
        sink_->RecordFailure("the end of the file could not be written");
    }
}

uint64_t CArchive::BytesLeft() const {
    if (IsStoring()) return 0;
    // Bytes buffered but not yet taken, plus what the source still holds.
    return (end_ - position_) + source_->Remaining();
}

void CArchive::RequireBytes(uint64_t count, uint64_t itemSize) const {
    const uint64_t left = BytesLeft();
    // Dividing left instead of multiplying count avoids overflow. Count 3 of 4-byte items with 10
    // bytes left gives 3 > 2 and throws. An itemSize of 0 skips the check.
    if (itemSize != 0 && count > left / itemSize) {
        throw ArchiveError(
            "the file is shorter than its contents say: it is damaged or incomplete");
    }
}

void CArchive::Flush() {
    if (!IsStoring()) return;
    if (sink_->Failed()) throw ArchiveError(sink_->Failure());
    // position_ is cleared before the write. If the write throws, the destructor's flush then does
    // not send the same bytes again.
    if (position_ == 0) return;
    const size_t size = position_;
    position_ = 0;
    sink_->Write(buffer_.data(), size);
}

void CArchive::Put(const void* bytes, size_t size) {
    if (!IsStoring()) throw ArchiveError("writing to an archive that loads");
    if (size == 0) return;
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    // A block at least as large as the buffer goes straight to the sink after the buffered bytes,
    // so order is kept.
    if (size >= kBufferSize) {
        Flush();
        sink_->Write(in, size);
        return;
    }
    // With 65530 bytes buffered, a 10-byte value flushes the buffer first.
    if (position_ + size > kBufferSize) Flush();
    std::memcpy(buffer_.data() + position_, in, size);
    position_ += size;
}

void CArchive::Refill() {
    position_ = 0;
    end_ = source_->Read(buffer_.data(), kBufferSize);
}

void CArchive::Take(void* bytes, size_t size) {
    if (!IsLoading()) throw ArchiveError("reading from an archive that stores");
    uint8_t* out = static_cast<uint8_t*>(bytes);
    while (size > 0) {
        if (position_ == end_) {
            // With the buffer empty, a large block is read straight into the caller's memory. A
            // short read means the file ended.
            if (size >= kBufferSize) {
                // Large blocks go straight from the source to the caller.
                const size_t n = source_->Read(out, size);
                if (n < size)
                    throw ArchiveError("unexpected end of the file: it is damaged or incomplete");
                return;
            }
            Refill();
            // A refill that gives nothing means the source has ended.
            if (end_ == 0)
                throw ArchiveError("unexpected end of the file: it is damaged or incomplete");
        }
        const size_t n = std::min(size, end_ - position_);
        std::memcpy(out, buffer_.data() + position_, n);
        position_ += n;
        out += n;
        size -= n;
    }
}

void CArchive::WriteInt32(int32_t value) {
    WriteUInt32(static_cast<uint32_t>(value));
}

// Least significant byte first: 0x01020304 is written as 04 03 02 01.
void CArchive::WriteUInt32(uint32_t value) {
    const uint8_t b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                          uint8_t(value >> 24)};
    Put(b, 4);
}

void CArchive::WriteUInt16(uint16_t value) {
    const uint8_t b[2] = {uint8_t(value), uint8_t(value >> 8)};
    Put(b, 2);
}

void CArchive::WriteByte(uint8_t value) {
    Put(&value, 1);
}

// The IEEE bits of the double, least significant byte first.
void CArchive::WriteDouble(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    uint8_t b[8];
    for (int i = 0; i < 8; ++i) b[i] = uint8_t(bits >> (8 * i));
    Put(b, 8);
}

void CArchive::WriteBytes(const void* bytes, size_t size) {
    Put(bytes, size);
}

void CArchive::WriteString(const QString& text) {
    const uint64_t length = static_cast<uint64_t>(text.size());
    // Every text is written as UTF-16: the mark FF FE FF comes first, then the length. Length 3
    // gives FF FE FF 03; length 300 gives FF FE FF FF 2C 01.
    WriteByte(0xFF);
    WriteUInt16(0xFFFE);
    if (length < 0xFF) {
        WriteByte(static_cast<uint8_t>(length));
    } else if (length < 0xFFFE) {
        WriteByte(0xFF);
        WriteUInt16(static_cast<uint16_t>(length));
    } else {
        // A length of 0xFFFFFFFF would read back as the escape to a 64-bit length.
        if (length >= 0xFFFFFFFFull) throw ArchiveError("a text is too long to be stored");
        WriteByte(0xFF);
        WriteUInt16(0xFFFF);
        WriteUInt32(static_cast<uint32_t>(length));
    }
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    uint8_t chunk[512];
    size_t used = 0;
    // Each unit is written low byte first, in chunks of 512 bytes (256 units).
    for (uint64_t i = 0; i < length; ++i) {
        chunk[used++] = uint8_t(units[i]);
        chunk[used++] = uint8_t(units[i] >> 8);
        if (used == sizeof chunk) {
            Put(chunk, used);
            used = 0;
        }
    }
    // The remainder; when it is 0, Put returns at once.
    Put(chunk, used);
}

int32_t CArchive::ReadInt32() {
    return static_cast<int32_t>(ReadUInt32());
}

uint32_t CArchive::ReadUInt32() {
    uint8_t b[4];
    Take(b, 4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

uint16_t CArchive::ReadUInt16() {
    uint8_t b[2];
    Take(b, 2);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

uint8_t CArchive::ReadByte() {
    uint8_t b;
    Take(&b, 1);
    return b;
}

double CArchive::ReadDouble() {
    uint8_t b[8];
    Take(b, 8);
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= uint64_t(b[i]) << (8 * i);
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

void CArchive::ReadBytes(void* bytes, size_t size) {
    RequireBytes(size);
    Take(bytes, size);
}

// The length prefix: one byte below 0xFF; else 0xFF and a 16-bit value, where 0xFFFE marks
// UTF-16 text and is followed by the length again; 0xFFFF leads to a 32-bit length and
// 0xFFFFFFFF to a 64-bit one. Without the UTF-16 mark the text is 8-bit (Windows-1252).
uint64_t CArchive::ReadStringLength(bool& wide) {
    wide = false;
    // marks counts the prefixes read. The UTF-16 mark is accepted only as the first one: FF FE FF
    // 03 reads the mark, then 3, as a wide length.
    for (int marks = 0;; ++marks) {
        const uint8_t b = ReadByte();
        if (b < 0xFF) return b;
        const uint16_t w = ReadUInt16();
        if (w == 0xFFFE) {
            if (wide || marks > 0) throw ArchiveError("a text in the file is malformed");
            wide = true;
            continue;
        }
        if (w < 0xFFFF) return w;
        const uint32_t d = ReadUInt32();
        if (d < 0xFFFFFFFFu) return d;
        const uint64_t low = ReadUInt32();
        const uint64_t high = ReadUInt32();
        return low | high << 32;
    }
}

QString CArchive::ReadString() {
    bool wide = false;
    const uint64_t length = ReadStringLength(wide);
    // A length of 0 gives a null string without reading any units.
    if (length == 0) return QString();
    const uint64_t unitSize = wide ? 2 : 1;
    // Both limits are checked before allocating: length times 2 must fit in qsizetype, and the
    // bytes must be present in the file.
    if (length > static_cast<uint64_t>(std::numeric_limits<qsizetype>::max() / 2) ||
        length > BytesLeft() / unitSize) {
        throw ArchiveError(
            "a text in the file is longer than the file: it is damaged or incomplete");
    }
    std::vector<uint8_t> raw(static_cast<size_t>(length * unitSize));
    Take(raw.data(), raw.size());
    if (!wide) return DecodeWindows1252(raw.data(), raw.size());
    QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
    QChar* out = text.data();
    for (size_t i = 0; i < length; ++i) {
        // Each unit is rebuilt from two bytes, low byte first.
        out[i] = QChar(static_cast<char16_t>(raw[2 * i] | raw[2 * i + 1] << 8));
    }
    return text;
}
