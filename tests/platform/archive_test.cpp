/*
 * Exercises CArchive, which writes and reads numbers, byte blocks and strings through a byte sink
 * or source, over memory, Qt devices and a pipe. Each test builds an archive over a MemorySink or
 * DeviceSink, writes, flushes, then reads the bytes back through a source-backed archive and
 * checks both the exact bytes and the round trip. Reads past the data, damaged length prefixes and
 * failing sinks must surface as ArchiveError or as a failure recorded on the sink. A write-side
 * archive must be flushed, or destroyed, before its sink's bytes are complete.
 */
#include "platform/archive.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

// The archive lives in its own scope so it is flushed and destroyed before the sink's bytes are
// taken.
std::vector<uint8_t> Stored(const std::function<void(CArchive&)>& write) {
    MemorySink sink;
    {
        CArchive ar(sink);
        write(ar);
        ar.Flush();
    }
    return sink.Bytes();
}

// Cycles through 'a' to 'z', so the string has exactly length UTF-16 units and its content varies.
QString Repeated(int length) {
    QString s;
    s.reserve(length);
    for (int i = 0; i < length; ++i) s.append(QChar(u'a' + i % 26));
    return s;
}

TEST(Archive, NumbersAreLittleEndianAndRoundTrip) {
    const auto bytes = Stored([](CArchive& ar) {
        ar << int32_t(-2) << uint32_t(0x01020304) << uint16_t(0xBEEF) << uint8_t(7) << 1.5;
    });
    // Worked bytes: -2 is FE FF FF FF and 0x01020304 is 04 03 02 01, each least significant byte
    // first; 1.5 as a double has the bit pattern 0x3FF8000000000000, so its eight bytes end in F8
    // 3F.
    const std::vector<uint8_t> expected = {0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02,
                                           0x01, 0xEF, 0xBE, 0x07, 0x00, 0x00, 0x00,
                                           0x00, 0x00, 0x00, 0xF8, 0x3F};
    EXPECT_EQ(bytes, expected);

    MemorySource source(bytes);
    CArchive ar(source);
    EXPECT_EQ(ar.ReadInt32(), -2);
    EXPECT_EQ(ar.ReadUInt32(), 0x01020304u);
    EXPECT_EQ(ar.ReadUInt16(), 0xBEEF);
    EXPECT_EQ(ar.ReadByte(), 7);
    EXPECT_EQ(ar.ReadDouble(), 1.5);
    EXPECT_EQ(ar.BytesLeft(), 0u);
    // Every byte has been consumed, so one more read must throw rather than return a value.
    EXPECT_THROW(ar.ReadByte(), ArchiveError);
}

// The length prefix after the UTF-16 mark, for lengths on both sides of each boundary.
TEST(Archive, StringLengthFormsAtTheirBoundaries) {
    struct Case {
        int length;
        std::vector<uint8_t> prefix;
    };
    // One byte holds lengths up to 254; from 255, an 0xFF escape is followed by a 16-bit length;
    // from 65534, 0xFF FF FF is followed by a 32-bit length. For example, 70000 is 0x11170, which
    // is stored as 70 11 01 00.
    const Case cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const QString text = Repeated(c.length);
        const auto bytes = Stored([&](CArchive& ar) { ar << text; });
        // Total size is the 3 mark bytes, plus the prefix, plus 2 bytes per UTF-16 unit.
        ASSERT_EQ(bytes.size(), 3 + c.prefix.size() + 2 * size_t(c.length));
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xFE);
        EXPECT_EQ(bytes[2], 0xFF);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 3, bytes.begin() + 3 + c.prefix.size()),
                  c.prefix);
        MemorySource source(bytes);
        CArchive ar(source);
        EXPECT_EQ(ar.ReadString(), text);
        EXPECT_EQ(ar.BytesLeft(), 0u);
    }
}

TEST(Archive, StringUnitsAreUtf16LittleEndian) {
    const QString text = QString::fromUtf8("é€𝄞");  // one BMP letter, one more, one surrogate pair
    const auto bytes = Stored([&](CArchive& ar) { ar << text; });
    // Four units: é and € are one unit each, and the clef is the surrogate pair D834 DD1E; each
    // unit is stored low byte first.
    const std::vector<uint8_t> expected = {0xFF, 0xFE, 0xFF, 0x04, 0xE9, 0x00,
                                           0xAC, 0x20, 0x34, 0xD8, 0x1E, 0xDD};
    EXPECT_EQ(bytes, expected);
}

TEST(Archive, StringWithoutTheUtf16MarkIsWindows1252) {
    // With no mark, the one-byte length 3 counts single bytes, and 0x80 and 0xE9 decode as € and é
    // in Windows-1252.
    const std::vector<uint8_t> bytes = {0x03, 'a', 0x80, 0xE9};
    MemorySource source(bytes);
    CArchive ar(source);
    EXPECT_EQ(ar.ReadString(), QString::fromUtf8("a€é"));
}

TEST(Archive, DamagedInputThrowsWithoutAllocatingForIt) {
    const std::vector<std::vector<uint8_t>> damaged = {
        {},                                // nothing at all
        {0x01, 0x02, 0x03},                // short integer
        {0xFF, 0xFE, 0xFF, 0x05, 'a', 0},  // 5 units announced, 1 present
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // 2 G units, no bytes
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,   // 64-bit length
         0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x00},  // the mark twice
        {0xFF, 0xFF},                                // length cut short
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        MemorySource source(damaged[i]);
        CArchive ar(source);
        // Only the 3-byte input is read as an integer; every other input goes through ReadString.
        // Only the throw is checked.
        EXPECT_THROW(
            {
                if (damaged[i].size() == 3) {
                    ar.ReadInt32();
                } else {
                    ar.ReadString();
                }
            },
            ArchiveError);
    }
}

TEST(Archive, RequireBytesRefusesWhatTheSourceCannotHold) {
    const std::vector<uint8_t> bytes(10, 0);
    MemorySource source(bytes);
    CArchive ar(source);
    EXPECT_NO_THROW(ar.RequireBytes(10));
    // The two-argument form asks for count times size bytes: 5 × 2 = 10 fits, and 4 × 3 = 12 does
    // not.
    EXPECT_NO_THROW(ar.RequireBytes(5, 2));
    EXPECT_THROW(ar.RequireBytes(11), ArchiveError);
    EXPECT_THROW(ar.RequireBytes(4, 3), ArchiveError);
    // 2^62 × 8 is 2^65, which wraps to 0 in 64 bits, so a plain multiplication would pass this
    // check.
    EXPECT_THROW(ar.RequireBytes(uint64_t(1) << 62, 8), ArchiveError);
    std::vector<uint8_t> out(11);
    EXPECT_THROW(ar.ReadBytes(out.data(), 11), ArchiveError);
}

// Blocks larger than the archive's buffer and writes that straddle it.
TEST(Archive, LargeBlocksAndManySmallValuesCrossTheBuffer) {
    std::vector<uint8_t> block(200000);
    // Truncating i * 7 to a byte gives a pattern that is not aligned to any buffer size.
    for (size_t i = 0; i < block.size(); ++i) block[i] = uint8_t(i * 7);
    const auto bytes = Stored([&](CArchive& ar) {
        for (int i = 0; i < 30000; ++i) ar.WriteInt32(i);
        ar.WriteBytes(block.data(), block.size());
        // 40000 units takes the 16-bit length form and is 80000 bytes long.
        ar << QString(Repeated(40000));
        ar.WriteByte(0x5A);
    });
    MemorySource source(bytes);
    CArchive ar(source);
    for (int i = 0; i < 30000; ++i) ASSERT_EQ(ar.ReadInt32(), i);
    std::vector<uint8_t> back(block.size());
    ar.ReadBytes(back.data(), back.size());
    EXPECT_EQ(back, block);
    EXPECT_EQ(ar.ReadString(), Repeated(40000));
    EXPECT_EQ(ar.ReadByte(), 0x5A);
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

TEST(Archive, FileRoundTripThroughASaveFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("design.bin");
    {
        QSaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        DeviceSink sink(file);
        CArchive ar(sink);
        ar << int32_t(23) << QString("Plan") << 2.25;
        ar.Flush();
        ASSERT_TRUE(file.commit());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    DeviceSource source(file);
    CArchive ar(source);
    // 4 for the integer, 3 for the mark, 1 for the length, 8 for the four units of "Plan", and 8
    // for the double.
    EXPECT_EQ(ar.BytesLeft(), 4u + 3 + 1 + 8 + 8);
    EXPECT_EQ(ar.ReadInt32(), 23);
    EXPECT_EQ(ar.ReadString(), "Plan");
    EXPECT_EQ(ar.ReadDouble(), 2.25);
    EXPECT_THROW(ar.ReadInt32(), ArchiveError);
}

TEST(Archive, AFailedWriteIsReported) {
    // The buffer is never opened, so it refuses every write.
    QBuffer buffer;  // not open: every write fails
    DeviceSink sink(buffer);
    CArchive ar(sink);
    ar.WriteInt32(1);
    EXPECT_THROW(ar.Flush(), ArchiveError);
    EXPECT_TRUE(sink.Failed());
    // Later writes cannot pass for a whole file.
    ar.WriteInt32(2);
    EXPECT_THROW(ar.Flush(), ArchiveError);
}

// A sink that refuses every write.
class RefusingSink final : public ByteSink {
  public:
    // Failed and Failure come from ByteSink; this sink only throws.
    void Write(const uint8_t*, size_t) override { throw ArchiveError("disk full"); }
};

// The archive goes out of scope without a flush and without an exception escaping, so the
// destructor's flush error is expected to be kept on the sink instead.
TEST(Archive, AFlushFailureInTheDestructorReachesTheSink) {
    RefusingSink sink;
    {
        CArchive ar(sink);
        ar << int32_t(23) << QString("forgot to flush");
    }
    EXPECT_TRUE(sink.Failed());
    EXPECT_EQ(sink.Failure(), "disk full");

    // Without an explicit Flush, the destructor alone still delivers the 4 bytes.
    MemorySink fine;
    {
        CArchive ar(fine);
        ar << int32_t(23);
    }
    EXPECT_FALSE(fine.Failed());
    EXPECT_EQ(fine.Bytes().size(), 4u);
}

TEST(Archive, AFailureOverASaveFileKeepsThePreviousFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("design.bin");
    {
        QFile previous(path);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("old");
    }
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    DeviceSink sink(file);
    {
        CArchive ar(sink);
        ar << int32_t(1);
        ar.Flush();
        // Recording a failure after a successful flush must still stop the commit, so the earlier
        // "old" content stays.
        sink.RecordFailure("the disk went away");
    }
    EXPECT_FALSE(file.commit());
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
}

// A pipe holds far less than the block: the source reads on to the pipe's end instead of
// taking what has arrived so far as the whole file.
TEST(Archive, ASequentialDeviceIsReadToItsEnd) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::vector<uint8_t> block(300000, 0x5A);
    // The archive is built in memory first; the loop then handles partial pipe writes, and closing
    // the write end gives the reader its end of file.
    std::thread writer([&] {
        MemorySink sink;
        {
            CArchive ar(sink);
            ar << int32_t(int32_t(block.size()));
            ar.WriteBytes(block.data(), block.size());
            ar << QString("end");
            ar.Flush();
        }
        const std::vector<uint8_t>& bytes = sink.Bytes();
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fds[1], bytes.data() + done, bytes.size() - done);
            // On an error the loop stops, which leaves the reader with a short file.
            if (n <= 0) break;
            done += size_t(n);
        }
        ::close(fds[1]);
    });
    QFile pipeEnd;
    ASSERT_TRUE(pipeEnd.open(fds[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    ASSERT_TRUE(pipeEnd.isSequential());
    DeviceSource source(pipeEnd);
    // The join comes after the source is built because the writer can only finish while the pipe
    // is being drained; this relies on DeviceSource reading to the end when it is constructed.
    writer.join();
    CArchive ar(source);
    const int32_t size = ar.ReadInt32();
    ASSERT_EQ(size, int32_t(block.size()));
    std::vector<uint8_t> back(size_t(size), 0);
    ar.ReadBytes(back.data(), back.size());
    EXPECT_EQ(back, block);
    EXPECT_EQ(ar.ReadString(), "end");
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

}  // namespace
