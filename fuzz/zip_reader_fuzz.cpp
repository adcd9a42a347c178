#include "platform/codec/ZipArchive.h"

#include <cstdint>
#include <cstdlib>

// Any bytes either fail cleanly or give an archive that writes and reads back with the same entries.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const auto archive = platform::ZipArchive::fromBytes(bytes, &error);
    if (!archive) {
        if (!error.startsWith(QStringLiteral("ZIP: ")))
            std::abort();
        return 0;
    }
    const auto written = archive->toBytes();
    if (!written)
        std::abort();
    const auto again = platform::ZipArchive::fromBytes(*written);
    if (!again || again->names() != archive->names())
        std::abort();
    for (const QString& name : archive->names()) {
        if (again->entry(name) != archive->entry(name))
            std::abort();
    }
    return 0;
}
