/*
 * Checks that compression yields standard zlib streams that Qt's own decoder accepts, that the
 * caller's output limit stops inflation, and that damaged or foreign input gives an error message
 * and no data. Success requires the stream to end exactly where the input ends.
 */
#include "platform/codec/Zlib.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <gtest/gtest.h>

using platform::Zlib;

namespace {

QByteArray randomBytes(qsizetype n)
{
    QByteArray bytes(n, Qt::Uninitialized);
    // The fixed seed gives the same bytes on each run, so a failure can be repeated. Such data
    // hardly shrinks, unlike the long run of one letter.
    QRandomGenerator generator(42);
    for (char& b : bytes)
        b = char(generator.bounded(256));
    return bytes;
}

} // namespace

TEST(ZlibTest, CompressesToPlainZlibStreamsThatRoundTrip)
{
    for (const QByteArray& data : {QByteArray(), QByteArray("note"), QByteArray(1 << 20, 'a'), randomBytes(300'000)}) {
        const QByteArray packed = Zlib::compress(data);
        // Qt reads a zlib stream behind a four-byte big-endian length.
        QByteArray withLength(4, '\0');
        qToBigEndian(quint32(data.size()), withLength.data());
        EXPECT_EQ(qUncompress(withLength + packed), data);
        QString error;
        // The limit equals the true size, 0 for the empty input, so an exact fit must pass.
        EXPECT_EQ(Zlib::uncompress(packed, data.size(), &error), data) << error.toStdString();
    }
}

TEST(ZlibTest, OutputCapIsEnforcedWhileInflating)
{
    const QByteArray bomb = Zlib::compress(QByteArray(16 << 20, '\0'));
    QString error;
    EXPECT_FALSE(Zlib::uncompress(bomb, (16 << 20) - 1, &error));
    EXPECT_EQ(error, QStringLiteral("zlib: output exceeds 16777215 bytes"));
    // A limit of 0 means no output at all, not unlimited.
    EXPECT_FALSE(Zlib::uncompress(Zlib::compress("x"), 0, &error));
    EXPECT_TRUE(Zlib::uncompress(bomb, 16 << 20));
}

TEST(ZlibTest, WrongOrDamagedStreamsFail)
{
    const QByteArray good = Zlib::compress(randomBytes(5000));
    QByteArray flipped = good;
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x55);
    QByteArray badChecksum = good;
    // The last byte belongs to the Adler-32 trailer, so the data inflates fully and only the final
    // checksum comparison fails.
    badChecksum[good.size() - 1] = char(badChecksum[good.size() - 1] ^ 1);
    const QByteArray gzip = QByteArray::fromHex("1f8b08000000000000034b040043beb7e801000000");
    const struct
    {
        const char* what;
        QByteArray bytes;
        // Compared as a prefix, and kept bare where the wording depends on what inflate stumbles
        // on in the data.
        const char* message;
    } cases[] = {
        {"empty", QByteArray(), "zlib: truncated stream"},
        {"truncated", good.left(good.size() - 10), "zlib: truncated stream"},
        {"gzip, not zlib", gzip, "zlib: incorrect header check"},
        {"raw deflate, no header", good.mid(2), "zlib: "},
        {"data changed", flipped, "zlib: "},
        {"checksum changed", badChecksum, "zlib: incorrect data check"},
        {"bytes after the stream", good + "tail", "zlib: 4 bytes after the end of the stream"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        // The limit is far above the 5000 bytes of good, so it is not what makes these cases fail.
        EXPECT_FALSE(Zlib::uncompress(c.bytes, 1 << 20, &error));
        EXPECT_TRUE(error.startsWith(QLatin1String(c.message))) << error.toStdString();
    }
}
