/*
 * Pins how the byte buffer moves its position: reads and writes start there and advance by what
 * they transfer, a failed read gives nullopt and moves nothing, and a write past the end fills the
 * gap with zeros. A table runs typed writes and their matching reads in both byte orders. The
 * other tests cover the default order, short input, the UTF length limit and compression.
 */
#include "platform/codec/ByteBuffer.h"

#include <gtest/gtest.h>

#include <functional>

using platform::ByteBuffer;
using Endian = platform::ByteBuffer::Endian;

TEST(ByteBufferTest, WritesAndReadsEveryWidthInBothByteOrders)
{
    const struct
    {
        const char* what;
        std::function<void(ByteBuffer&)> write;
        const char* big;
        // Differs from big only where a multi-byte number is written: for writeUtf the length 0004
        // turns into 0400, while the UTF-8 bytes keep their order.
        const char* little;
        // Compares inside the lambda because the read methods return different types. Writing -2
        // and 0xfe gives the same byte fe, and only the choice of reader brings the sign back.
        std::function<bool(ByteBuffer&)> readsBack;
    } cases[] = {
        {"byte", [](ByteBuffer& b) { b.writeByte(-2); }, "fe", "fe",
         [](ByteBuffer& b) { return b.readByte() == -2; }},
        {"unsigned byte", [](ByteBuffer& b) { b.writeByte(0xfe); }, "fe", "fe",
         [](ByteBuffer& b) { return b.readUnsignedByte() == 0xfe; }},
        {"short", [](ByteBuffer& b) { b.writeShort(-2); }, "fffe", "feff",
         [](ByteBuffer& b) { return b.readShort() == -2; }},
        {"unsigned short", [](ByteBuffer& b) { b.writeShort(0xfffe); }, "fffe", "feff",
         [](ByteBuffer& b) { return b.readUnsignedShort() == 0xfffe; }},
        {"int", [](ByteBuffer& b) { b.writeInt(0x01020304); }, "01020304", "04030201",
         [](ByteBuffer& b) { return b.readInt() == 0x01020304; }},
        {"negative int", [](ByteBuffer& b) { b.writeInt(-2); }, "fffffffe", "feffffff",
         [](ByteBuffer& b) { return b.readInt() == -2; }},
        {"unsigned int", [](ByteBuffer& b) { b.writeUnsignedInt(0xfffffffe); }, "fffffffe", "feffffff",
         [](ByteBuffer& b) { return b.readUnsignedInt() == 0xfffffffeu; }},
        {"float", [](ByteBuffer& b) { b.writeFloat(1.5f); }, "3fc00000", "0000c03f",
         [](ByteBuffer& b) { return b.readFloat() == 1.5f; }},
        {"double", [](ByteBuffer& b) { b.writeDouble(-0.5); }, "bfe0000000000000", "000000000000e0bf",
         [](ByteBuffer& b) { return b.readDouble() == -0.5; }},
        {"UTF with its length", [](ByteBuffer& b) { EXPECT_TRUE(b.writeUtf(QStringLiteral("中a"))); }, "0004e4b8ad61",
         "0400e4b8ad61", [](ByteBuffer& b) { return b.readUtf() == QStringLiteral("中a"); }},
        {"UTF bytes", [](ByteBuffer& b) { b.writeUtfBytes(QStringLiteral("中")); }, "e4b8ad", "e4b8ad",
         [](ByteBuffer& b) { return b.readUtfBytes(3) == QStringLiteral("中"); }},
        {"raw bytes", [](ByteBuffer& b) { b.writeBytes(QByteArray("\x00\x01", 2)); }, "0001", "0001",
         [](ByteBuffer& b) { return b.readBytes(2) == QByteArray("\x00\x01", 2); }},
    };
    for (const auto& c : cases) {
        for (const Endian endian : {Endian::Big, Endian::Little}) {
            SCOPED_TRACE(std::string(c.what) + (endian == Endian::Big ? ", big endian" : ", little endian"));
            ByteBuffer buffer;
            buffer.setEndian(endian);
            c.write(buffer);
            EXPECT_EQ(buffer.data().toHex(), QByteArray(endian == Endian::Big ? c.big : c.little));
            EXPECT_EQ(buffer.position(), buffer.length());
            buffer.setPosition(0);
            EXPECT_TRUE(c.readsBack(buffer));
            // Shows that the reader consumed as many bytes as the writer produced.
            EXPECT_EQ(buffer.bytesAvailable(), 0);
        }
    }
}

TEST(ByteBufferTest, BigEndianIsTheDefault)
{
    // Read as little endian, these bytes would give 0x01000000 instead of 1.
    ByteBuffer buffer(QByteArray::fromHex("00000001"));
    EXPECT_EQ(buffer.endian(), Endian::Big);
    EXPECT_EQ(buffer.readInt(), 1);
}

TEST(ByteBufferTest, ReadsPastTheEndFailAndLeaveThePosition)
{
    ByteBuffer buffer(QByteArray::fromHex("0005616263"));
    // Leaves three bytes, too few for the four reads that follow. readBytes(3) succeeds after them
    // only because none of them moved the position.
    buffer.setPosition(2);
    EXPECT_EQ(buffer.readInt(), std::nullopt);
    EXPECT_EQ(buffer.readDouble(), std::nullopt);
    EXPECT_EQ(buffer.readBytes(4), std::nullopt);
    EXPECT_EQ(buffer.readUtfBytes(4), std::nullopt);
    EXPECT_EQ(buffer.position(), 2);
    EXPECT_EQ(buffer.readBytes(3), QByteArray("abc"));
    EXPECT_EQ(buffer.readByte(), std::nullopt);

    // The length says five bytes, three follow: nothing is taken, the length included.
    buffer.setPosition(0);
    EXPECT_EQ(buffer.readUtf(), std::nullopt);
    EXPECT_EQ(buffer.position(), 0);

    // A position beyond the five bytes is accepted, and the available count is 0 there, not -5.
    buffer.setPosition(10);
    EXPECT_EQ(buffer.bytesAvailable(), 0);
    EXPECT_EQ(buffer.readUnsignedByte(), std::nullopt);
}

TEST(ByteBufferTest, WritesOverwriteAtThePositionAndPadPastTheEnd)
{
    ByteBuffer buffer(QByteArray::fromHex("aabbccdd"));
    buffer.setPosition(1);
    buffer.writeShort(0x0102);
    EXPECT_EQ(buffer.data().toHex(), QByteArray("aa0102dd"));
    // Offset 6 lies two past the four bytes, so the write fills offsets 4 and 5 with 00 and the
    // length becomes 7.
    buffer.setPosition(6);
    buffer.writeByte(0xee);
    EXPECT_EQ(buffer.data().toHex(), QByteArray("aa0102dd0000ee"));
    EXPECT_EQ(buffer.position(), 7);
}

TEST(ByteBufferTest, UtfLongerThan65535BytesIsRefused)
{
    ByteBuffer buffer;
    // Each x is one byte in UTF-8, so 65536 is one more than the 16-bit length can hold. The
    // refusal leaves no length prefix behind; 65535 fits and gives 2 + 65535 = 65537 bytes.
    EXPECT_FALSE(buffer.writeUtf(QString(65536, QLatin1Char('x'))));
    EXPECT_EQ(buffer.length(), 0);
    EXPECT_TRUE(buffer.writeUtf(QString(65535, QLatin1Char('x'))));
    EXPECT_EQ(buffer.length(), 65537);
}

TEST(ByteBufferTest, CompressAndUncompressTheWholeContent)
{
    ByteBuffer buffer;
    buffer.writeUtfBytes(QString(1000, QLatin1Char('z')));
    // compress() takes the content from the start even with the position at 10, and leaves the
    // position at the new end.
    buffer.setPosition(10);
    buffer.compress();
    EXPECT_LT(buffer.length(), 100);
    EXPECT_EQ(buffer.position(), buffer.length());

    const QByteArray packed = buffer.data();
    QString error;
    EXPECT_FALSE(buffer.uncompress(999, &error));
    EXPECT_EQ(error, QStringLiteral("zlib: output exceeds 999 bytes"));
    EXPECT_EQ(buffer.data(), packed);

    // The limit is inclusive: 1000 bytes pass at 1000 and fail at 999. Success puts the position
    // at 0, so reading can start at once.
    EXPECT_TRUE(buffer.uncompress(1000));
    EXPECT_EQ(buffer.position(), 0);
    EXPECT_EQ(buffer.readUtfBytes(1000), QString(1000, QLatin1Char('z')));
}
