#pragma once

#include "platform/codec/ByteBuffer.h"

#include <QString>

namespace app {
class AppContext;
}

namespace pub {

// Inserts and removes a marker text in its stored form (a 16-bit length in the buffer's byte order,
// then the UTF-8 bytes). Results are new buffers of the input's byte order.
class ByteCtrl
{
public:
    static ByteCtrl& getInstance();

    // The marker in front of the byte at position, and one 0 byte appended. A position past the end
    // inserts no marker; the 0 byte is appended all the same.
    platform::ByteBuffer insertByte(const platform::ByteBuffer& data, const QString& text,
                                    qsizetype position) const;
    // The input without the marker at position and without its last byte; the input unchanged when the
    // bytes at position are not the marker's length prefix (only the prefix is compared).
    platform::ByteBuffer clearByte(const platform::ByteBuffer& data, const QString& text,
                                   qsizetype position) const;

private:
    friend class app::AppContext;
    ByteCtrl() = default;
};

} // namespace pub
