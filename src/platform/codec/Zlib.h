#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// Plain zlib streams (header, deflate data, Adler-32), as the runtime's ByteArray.compress and
// uncompress made them.
class Zlib
{
public:
    static QByteArray compress(const QByteArray& data);
    // Fails on a damaged or truncated stream, on bytes after the stream's end, and when the output
    // would grow past maxOutput bytes (checked while inflating, so a bomb never gets allocated).
    static std::optional<QByteArray> uncompress(const QByteArray& data, qsizetype maxOutput, QString* error = nullptr);
};

} // namespace platform
