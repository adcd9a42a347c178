#include "platform/codec/Amf3Reader.h"
#include "platform/codec/Amf3Writer.h"

#include <cstdint>
#include <cstdlib>

// Any bytes either fail cleanly or give a value that writes and reads back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const auto value = platform::Amf3Reader::read(bytes, &error);
    if (!value) {
        if (!error.startsWith(QStringLiteral("AMF 3: offset ")))
            std::abort();
        return 0;
    }
    const QByteArray written = platform::Amf3Writer::write(*value);
    const auto again = platform::Amf3Reader::read(written);
    if (!again || platform::Amf3Writer::write(*again) != written)
        std::abort();
    return 0;
}
