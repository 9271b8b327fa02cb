// The binary archive of document and palette files: 32-bit little-endian integers, 16-bit
// values, bytes, 8-byte IEEE doubles, raw byte blocks, and strings in the length-prefixed
// UTF-16 form (0xFF, 0xFFFE, then the length in one, three or seven bytes, then UTF-16LE units).
//
// A CArchive either stores or loads, over a ByteSink or a ByteSource; both directions are
// buffered. Loading throws ArchiveError on a short read or a malformed string and never
// allocates more than the bytes left in the source could hold.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class QIODevice;

class ArchiveError : public std::runtime_error {
  public:
    explicit ArchiveError(const std::string& what) : std::runtime_error(what) {}
};

// Where a storing archive writes. Write either takes every byte or throws ArchiveError.
// A sink remembers the first failure written through it, also one that a storing archive met
// where it could not throw (flushing in its destructor): a save checks Failed before it keeps
// the file.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual void Write(const uint8_t* bytes, size_t size) = 0;

    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    // Keeps the first failure; a sink over a save file also gives the file up, so that its
    // commit fails and the previous file stays.
    virtual void RecordFailure(const std::string& what) {
        if (failure_.empty()) failure_ = what.empty() ? std::string("write failed") : what;
    }

  private:
    std::string failure_;
};

// Where a loading archive reads. Read returns the bytes it could give (fewer only at the end);
// Remaining is exact, so a reader can refuse a length before allocating for it.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual size_t Read(uint8_t* bytes, size_t size) = 0;
    virtual uint64_t Remaining() const = 0;
};

// A sink that appends to a byte vector in memory.
class MemorySink final : public ByteSink {
  public:
    void Write(const uint8_t* bytes, size_t size) override;
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

  private:
    std::vector<uint8_t> bytes_;
};

// A source over bytes in memory; the bytes are copied, so the source owns what it reads.
class MemorySource final : public ByteSource {
  public:
    MemorySource(const uint8_t* bytes, size_t size);
    explicit MemorySource(const std::vector<uint8_t>& bytes);
    explicit MemorySource(const QByteArray& bytes);
    size_t Read(uint8_t* bytes, size_t size) override;
    uint64_t Remaining() const override { return bytes_.size() - position_; }

  private:
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};

// A sink or source over an open QIODevice (a file, a buffer). The device stays the caller's.
// A sink retries a short write until the device takes every byte or refuses. For files that
// must survive a failed write, write through the device of an AtomicFile (atomic_file.h) and
// commit it after Flush: a failed write also cancels a save file, so its commit fails even
// when nobody called Flush. After a failure every further write throws.
class DeviceSink final : public ByteSink {
  public:
    explicit DeviceSink(QIODevice& device) : device_(device) {}
    void Write(const uint8_t* bytes, size_t size) override;
    void RecordFailure(const std::string& what) override;

  private:
    QIODevice& device_;
};

// A sequential device (a pipe, a socket) is read to its end when the source is made, so that
// Remaining is exact there too; a device with a size is read as it goes.
class DeviceSource final : public ByteSource {
  public:
    explicit DeviceSource(QIODevice& device);
    size_t Read(uint8_t* bytes, size_t size) override;
    uint64_t Remaining() const override;

  private:
    QIODevice& device_;
    bool sequential_ = false;
    QByteArray stream_;  // what a sequential device gave, up to its end
    qsizetype streamPosition_ = 0;
};

class CArchive {
  public:
    enum class Mode { Store, Load };

    // A storing archive over a sink. Call Flush before using the sink's bytes: Flush throws
    // ArchiveError when the sink refuses them. The destructor flushes what is left, and a
    // failure there is recorded in the sink (ByteSink::Failed), never lost.
    explicit CArchive(ByteSink& sink);
    // A loading archive over a source.
    explicit CArchive(ByteSource& source);
    ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return mode_ == Mode::Store; }
    bool IsLoading() const { return mode_ == Mode::Load; }

    // Bytes still to be read: what the buffer holds plus what the source has left.
    uint64_t BytesLeft() const;
    // Throws ArchiveError unless at least `count` items of `itemSize` bytes are left.
    void RequireBytes(uint64_t count, uint64_t itemSize = 1) const;

    void Flush();

    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value);
    void WriteUInt16(uint16_t value);
    void WriteByte(uint8_t value);
    void WriteDouble(double value);
    void WriteBytes(const void* bytes, size_t size);
    void WriteString(const QString& text);

    int32_t ReadInt32();
    uint32_t ReadUInt32();
    uint16_t ReadUInt16();
    uint8_t ReadByte();
    double ReadDouble();
    void ReadBytes(void* bytes, size_t size);
    QString ReadString();

    CArchive& operator<<(int32_t value) {
        WriteInt32(value);
        return *this;
    }
    CArchive& operator<<(uint32_t value) {
        WriteUInt32(value);
        return *this;
    }
    CArchive& operator<<(uint16_t value) {
        WriteUInt16(value);
        return *this;
    }
    CArchive& operator<<(uint8_t value) {
        WriteByte(value);
        return *this;
    }
    CArchive& operator<<(double value) {
        WriteDouble(value);
        return *this;
    }
    CArchive& operator<<(const QString& text) {
        WriteString(text);
        return *this;
    }

    CArchive& operator>>(int32_t& value) {
        value = ReadInt32();
        return *this;
    }
    CArchive& operator>>(uint32_t& value) {
        value = ReadUInt32();
        return *this;
    }
    CArchive& operator>>(uint16_t& value) {
        value = ReadUInt16();
        return *this;
    }
    CArchive& operator>>(uint8_t& value) {
        value = ReadByte();
        return *this;
    }
    CArchive& operator>>(double& value) {
        value = ReadDouble();
        return *this;
    }
    CArchive& operator>>(QString& text) {
        text = ReadString();
        return *this;
    }

  private:
    void Put(const void* bytes, size_t size);
    void Take(void* bytes, size_t size);
    void Refill();
    uint64_t ReadStringLength(bool& wide);

    Mode mode_;
    ByteSink* sink_ = nullptr;
    ByteSource* source_ = nullptr;
    std::vector<uint8_t> buffer_;
    size_t position_ = 0;  // next byte to read, or bytes written so far
    size_t end_ = 0;       // end of the valid bytes when loading
};
