/*
 * Builds a two-entry archive before each test, serialises it, and checks the result through the
 * class itself, through libzip and by looking at raw ZIP records. Order, replacement and removal
 * are checked on the archive object and again after a round trip. The damage tests cut or edit the
 * serialised bytes and expect a message in place of an archive; they depend on record signatures
 * and on fixed little-endian field offsets.
 */
#include "platform/codec/ZipArchive.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <zip.h>

using platform::ZipArchive;

namespace {

QByteArray toBytes(const ZipArchive& archive)
{
    QString error;
    const auto bytes = archive.toBytes(&error);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in void
    // functions. After a failure the caller goes on with empty bytes.
    EXPECT_TRUE(bytes) << error.toStdString();
    return bytes.value_or(QByteArray());
}

ZipArchive fromBytes(const QByteArray& bytes)
{
    QString error;
    auto archive = ZipArchive::fromBytes(bytes, &error);
    EXPECT_TRUE(archive) << error.toStdString();
    return archive.value_or(ZipArchive());
}

// A note file: the main data entry and a picture, as the app writes them.
class ZipArchiveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Long and repetitive, so its deflated data is far smaller than 50,000 bytes. It must stay
        // the first entry, as tests below patch the first record and expect this name in the
        // message.
        archive.setEntry(QStringLiteral("file.xml"), QByteArray(50'000, 'n'));
        archive.setEntry(QStringLiteral("img/图.png"), QByteArray("\x89PNG\x00\x01", 6));
        // A snapshot: later changes to archive do not reach bytes, so tests that edit entries
        // serialise again.
        bytes = toBytes(archive);
    }

    // Offsets of every record with the given signature.
    QList<qsizetype> records(const char* signature) const
    {
        QList<qsizetype> found;
        // Steps on by one byte and matches anywhere, in compressed data too, so tests that rely on
        // two records check the count first.
        for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 1))
            found.append(at);
        return found;
    }

    // Overwrites four bytes in place, so all offsets stay valid. There is no bounds check: at + 4
    // must not exceed the size of bytes.
    void patch32(qsizetype at, quint32 value) { qToLittleEndian(value, bytes.data() + at); }

    // Reads the current bytes anew on each call, so patches made before it count. If the read
    // succeeds, the test is marked failed but carries on.
    QString readError() const
    {
        QString error;
        EXPECT_FALSE(ZipArchive::fromBytes(bytes, &error));
        return error;
    }

    ZipArchive archive;
    QByteArray bytes;
};

} // namespace

TEST_F(ZipArchiveTest, ReplaceKeepsThePlaceAddAppendsRemoveCloses)
{
    archive.setEntry(QStringLiteral("a"), "1");
    archive.setEntry(QStringLiteral("file.xml"), "replaced");
    EXPECT_TRUE(archive.removeEntry(QStringLiteral("img/图.png")));
    EXPECT_FALSE(archive.removeEntry(QStringLiteral("img/图.png")));
    archive.setEntry(QStringLiteral("empty"), QByteArray());

    const QStringList order = {QStringLiteral("file.xml"), QStringLiteral("a"), QStringLiteral("empty")};
    EXPECT_EQ(archive.names(), order);
    const ZipArchive back = fromBytes(toBytes(archive));
    EXPECT_EQ(back.names(), order);
    EXPECT_EQ(back.entry(QStringLiteral("file.xml")), QByteArray("replaced"));
    EXPECT_EQ(back.entry(QStringLiteral("a")), QByteArray("1"));
    // An empty entry yields an empty array and a missing one nullopt, so callers can tell them
    // apart.
    EXPECT_EQ(back.entry(QStringLiteral("empty")), QByteArray());
    EXPECT_TRUE(back.contains(QStringLiteral("empty")));
    EXPECT_FALSE(back.contains(QStringLiteral("img/图.png")));
    EXPECT_EQ(back.entry(QStringLiteral("img/图.png")), std::nullopt);
}

TEST_F(ZipArchiveTest, PrependPutsTheEntryFirstReplacingItsNamesake)
{
    archive.setEntry(QStringLiteral("extra"), "x");
    // Moves extra from last place to the front with its new data; new then goes before it.
    archive.prependEntry(QStringLiteral("extra"), "moved");
    archive.prependEntry(QStringLiteral("new"), "n");

    const QStringList order = {QStringLiteral("new"), QStringLiteral("extra"), QStringLiteral("file.xml"),
                               QStringLiteral("img/图.png")};
    EXPECT_EQ(archive.names(), order);
    const ZipArchive back = fromBytes(toBytes(archive));
    EXPECT_EQ(back.names(), order);
    EXPECT_EQ(back.entry(QStringLiteral("extra")), QByteArray("moved"));
}

TEST_F(ZipArchiveTest, EntriesAreDatedWithTheTimeOfWriting)
{
    const time_t before = time(nullptr);
    const QByteArray written = toBytes(archive);
    const time_t after = time(nullptr);

    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, so written must outlive zip.
    zip_source_t* source = zip_source_buffer_create(written.constData(), zip_uint64_t(written.size()), 0, &error);
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    ASSERT_TRUE(zip) << zip_error_strerror(&error);
    for (zip_uint64_t i = 0; i < 2; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        ASSERT_EQ(zip_stat_index(zip, i, 0, &stat), 0);
        ASSERT_TRUE(stat.valid & ZIP_STAT_MTIME);
        // DOS times have a two-second grain.
        EXPECT_GE(stat.mtime, before - 2);
        EXPECT_LE(stat.mtime, after + 2);
    }
    zip_discard(zip);
}

TEST_F(ZipArchiveTest, WritesAConsistentArchiveOfDeflatedEntriesWithUtf8Names)
{
    const ZipArchive back = fromBytes(bytes);
    EXPECT_EQ(back.names(), archive.names());
    EXPECT_EQ(back.entry(QStringLiteral("file.xml")), archive.entry(QStringLiteral("file.xml")));
    EXPECT_EQ(back.entry(QStringLiteral("img/图.png")), archive.entry(QStringLiteral("img/图.png")));

    // libzip's strict check: local headers agree with the central directory.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    EXPECT_TRUE(zip) << zip_error_strerror(&error);
    // A successful open takes over the source, and zip_discard releases both. After a failed open
    // the source still belongs to the caller, who must free it.
    if (zip)
        zip_discard(zip);
    else
        zip_source_free(source);

    // Central directory records: method at +10 (8 is deflate), flags at +8 (bit 11 marks a UTF-8 name).
    const QList<qsizetype> central = records("PK\x01\x02");
    ASSERT_EQ(central.size(), 2);
    for (const qsizetype at : central)
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + at + 10), 8);
    // Only the second record is checked, as its name is the non-ASCII one.
    EXPECT_TRUE(qFromLittleEndian<quint16>(bytes.constData() + central[1] + 8) & 0x0800);
}

TEST_F(ZipArchiveTest, EmptyArchiveRoundTrips)
{
    const QByteArray empty = toBytes(ZipArchive());
    // With no entries only the end of central directory record remains, which is 22 bytes without
    // a comment.
    EXPECT_EQ(empty.size(), 22);
    EXPECT_TRUE(fromBytes(empty).names().isEmpty());
}

TEST_F(ZipArchiveTest, DamagedArchivesFailWithAMessage)
{
    // Local headers and entry data lie before this offset, so cutting here drops the directory and
    // the end record together.
    const qsizetype centralDirectory = records("PK\x01\x02").first();
    // The first entry's data follows its local header, name and extra field.
    const qsizetype data = 30 + qFromLittleEndian<quint16>(bytes.constData() + 26)
                           + qFromLittleEndian<quint16>(bytes.constData() + 28);
    // For file.xml, if there is no extra field, data is 30 + 8 + 0 = 38. The changed-data case
    // overwrites 8 bytes from data + 4 with 8 others in a copy, so later offsets stay right.
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"garbage", QByteArray(4096, 'x')},
        {"cut in the middle", bytes.left(bytes.size() / 2)},
        {"cut before the end record is complete", bytes.left(bytes.size() - 5)},
        {"no central directory", bytes.left(centralDirectory)},
        {"compressed data changed", QByteArray(bytes).replace(data + 4, 8, "garbage!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(ZipArchive::fromBytes(c.bytes, &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("ZIP: "))) << error.toStdString();
        EXPECT_GT(error.size(), 5);
    }
}

TEST_F(ZipArchiveTest, EntriesRecordedLargerThanTheCapFailBeforeInflating)
{
    // Uncompressed size: offset 24 in a central directory record.
    const QList<qsizetype> central = records("PK\x01\x02");
    ASSERT_EQ(central.size(), 2);
    // Only the central record is changed, so the limit is judged by the size recorded there, and
    // no data of that size needs to exist.
    patch32(central[0] + 24, quint32(ZipArchive::maxTotalSize + 1));
    EXPECT_TRUE(readError().contains(QStringLiteral("more than 268435456 bytes"))) << readError().toStdString();

    // Two entries each under the cap, over it together.
    patch32(central[0] + 24, quint32(ZipArchive::maxTotalSize / 2));
    // The sum is 134217728 + 134217729 = 268435457, one byte over.
    patch32(central[1] + 24, quint32(ZipArchive::maxTotalSize / 2 + 1));
    EXPECT_TRUE(readError().contains(QStringLiteral("more than 268435456 bytes"))) << readError().toStdString();
}

TEST_F(ZipArchiveTest, EntryInflatingPastItsRecordedSizeFails)
{
    // Both copies of the size, at +24 in the central record and +22 in the local header, are
    // changed alike, so the read fails on the data and not on a mismatch: file.xml inflates to
    // 50,000 bytes, not 1000.
    for (const qsizetype at : records("PK\x01\x02"))
        patch32(at + 24, 1000);
    for (const qsizetype at : records("PK\x03\x04"))
        patch32(at + 22, 1000);
    const QString error = readError();
    EXPECT_TRUE(error.contains(QStringLiteral("entry \"file.xml\""))) << error.toStdString();
}
