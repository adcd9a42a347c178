#pragma once

#include <QByteArray>
#include <optional>

namespace app {

// The byte layer a note file is wrapped in on the phone's storage.
class IDataEncrypt
{
public:
    virtual ~IDataEncrypt() = default;

    // The scrambled form of an archive's bytes.
    virtual QByteArray fileInsert(const QByteArray& archive) const = 0;
    // The archive's bytes of a scrambled file; none for a bare archive (first byte 0x50), which the
    // caller reads as it is. Throws platform::Error when the bytes are not a zlib stream.
    virtual std::optional<QByteArray> fileClear(const QByteArray& bytes) const = 0;
};

} // namespace app
