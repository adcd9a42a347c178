#include "app/data/DataEncrypt.h"

#include "_public/_control/ByteCtrl.h"
#include "platform/codec/ZipArchive.h"
#include "platform/codec/Zlib.h"
#include "platform/core/Error.h"

namespace app {

namespace {

// Both positions lie well inside the shortest archive the app writes: four entries make some
// hundreds of bytes of headers alone. The second counts in the archive with the first marker in it.
const QString FIRST_MARKER = QStringLiteral("Br");
constexpr qsizetype FIRST_POSITION = 41;
const QString SECOND_MARKER = QStringLiteral("Lm");
constexpr qsizetype SECOND_POSITION = 163;

// The first letter of every ZIP archive's local header signature.
constexpr char BARE_ARCHIVE = 0x50;

platform::ByteBuffer littleEndian(const QByteArray& bytes)
{
    platform::ByteBuffer buffer(bytes);
    buffer.setEndian(platform::ByteBuffer::Endian::Little);
    return buffer;
}

} // namespace

QByteArray DataEncrypt::fileInsert(const QByteArray& archive) const
{
    const pub::ByteCtrl& ctrl = pub::ByteCtrl::getInstance();
    const platform::ByteBuffer first = ctrl.insertByte(littleEndian(archive), FIRST_MARKER, FIRST_POSITION);
    const platform::ByteBuffer second = ctrl.insertByte(first, SECOND_MARKER, SECOND_POSITION);
    return platform::Zlib::compress(second.data());
}

std::optional<QByteArray> DataEncrypt::fileClear(const QByteArray& bytes) const
{
    if (!bytes.isEmpty() && bytes[0] == BARE_ARCHIVE)
        return std::nullopt;
    QString error;
    // A file may not inflate past what the archive reader takes in all, plus the ten bytes of the markers.
    const std::optional<QByteArray> inflated =
        platform::Zlib::uncompress(bytes, platform::ZipArchive::maxTotalSize + 10, &error);
    if (!inflated)
        throw platform::Error(QStringLiteral("note file: not a zlib stream: ") + error);
    const pub::ByteCtrl& ctrl = pub::ByteCtrl::getInstance();
    const platform::ByteBuffer second =
        ctrl.clearByte(littleEndian(*inflated), SECOND_MARKER, SECOND_POSITION);
    return ctrl.clearByte(second, FIRST_MARKER, FIRST_POSITION).data();
}

} // namespace app
