#include "platform/core/Error.h"
#include "platform/skin/SkinReader.h"

#include <QDir>

#include <cstdint>
#include <cstdlib>

// Any bytes either give symbol definitions or fail with an error that names the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        platform::SkinReader::read(bytes, QStringLiteral("fuzz.xml"), QDir::tempPath());
    } catch (const platform::Error& error) {
        if (!error.message().startsWith(QStringLiteral("fuzz.xml")))
            std::abort();
    }
    return 0;
}
