/*
 * Pins the file format of app::DataEncrypt, where fileInsert puts two markers into a zip archive
 * and compresses the result with zlib, and fileClear undoes both. The expected layout is built
 * here by hand, so a change made to both methods alike still fails. fileClear has three outcomes:
 * the archive, nullopt for a bare archive, and platform::Error for bytes it cannot inflate.
 */
#include "app/data/DataEncrypt.h"

#include "platform/codec/ZipArchive.h"
#include "platform/codec/Zlib.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

using app::DataEncrypt;

namespace {

// The smallest archive the app writes holds these four entries.
QByteArray noteArchive(const QByteArray& notes = "<notes/>")
{
    platform::ZipArchive zip;
    zip.setEntry("file.xml", notes);
    zip.setEntry("sort.xml", "<sort/>");
    zip.setEntry("v.txt", "1_0");
    zip.setEntry("user.txt", "");
    return zip.toBytes().value();
}

// Bytes from position on move back by four for a two-letter marker, and a zero byte closes the
// array, five bytes more in all.
QByteArray inserted(const QByteArray& bytes, qsizetype position, const QByteArray& marker)
{
    return bytes.left(position) + QByteArray("\x02\x00", 2) + marker + bytes.mid(position) +
           QByteArray(1, '\0');
}

// Files already written carry these markers at these places: changing them would lock those files out.
QByteArray scrambledLayout(const QByteArray& archive)
{
    // The second position counts in the array already grown by the first marker: 163 there is byte
    // 159 of the archive.
    return inserted(inserted(archive, 41, "Br"), 163, "Lm");
}

TEST(DataEncryptTest, ScrambledFilesKeepTheirLayout)
{
    const QByteArray archive = noteArchive();
    const std::optional<QByteArray> inflated =
        platform::Zlib::uncompress(DataEncrypt().fileInsert(archive), 1 << 20);
    ASSERT_TRUE(inflated);
    EXPECT_EQ(*inflated, scrambledLayout(archive));
}

TEST(DataEncryptTest, ARoundTripGivesTheArchiveBackByteForByte)
{
    const DataEncrypt encrypt;
    for (const QByteArray& notes : {QByteArray("<notes/>"), QByteArray(20000, 'n')}) {
        const QByteArray archive = noteArchive(notes);
        const QByteArray scrambled = encrypt.fileInsert(archive);
        // A zip archive begins with "PK", so the first byte tells the two forms apart.
        EXPECT_NE(scrambled[0], 'P');
        const std::optional<QByteArray> cleared = encrypt.fileClear(scrambled);
        ASSERT_TRUE(cleared);
        EXPECT_EQ(*cleared, archive);
        EXPECT_TRUE(platform::ZipArchive::fromBytes(*cleared));
    }
}

TEST(DataEncryptTest, ABareArchiveIsLeftToTheCaller)
{
    EXPECT_EQ(DataEncrypt().fileClear(noteArchive()), std::nullopt);
}

TEST(DataEncryptTest, AFileWithOnlyTheFirstMarkerReads)
{
    const QByteArray archive = noteArchive();
    const QByteArray scrambled = platform::Zlib::compress(inserted(archive, 41, "Br"));
    EXPECT_EQ(DataEncrypt().fileClear(scrambled), archive);
}

TEST(DataEncryptTest, BytesThatAreNoZlibStreamThrow)
{
    const QByteArray scrambled = DataEncrypt().fileInsert(noteArchive());
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    // The last byte of a zlib stream belongs to its checksum, and the XOR is sure to change it.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"text", "not a note file"},
        {"truncated", scrambled.left(scrambled.size() / 2)},
        {"checksum broken", scrambled.left(scrambled.size() - 1) + char(scrambled.back() ^ 0x5A)},
    };
    for (const Case& c : cases)
        EXPECT_THROW(DataEncrypt().fileClear(c.bytes), platform::Error) << c.name;
}

} // namespace
