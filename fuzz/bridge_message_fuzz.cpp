#include "platform/codec/Json.h"
#include "platform/core/Value.h"
#include "webBridge/media/PontivelExternal.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

using platform::Value;
using webBridge::PontivelExternal;

// Any location a page can go to, read by the bridge's rules; a message runs through the callback table
// as the wrapper's would, and every reply is written back as a script address. Nothing may crash,
// and what goes back to the page must be a script address of printable ASCII.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PontivelExternal external([](const QString& url) {
        for (const QChar c : url) {
            if (c.unicode() < 0x20 || c.unicode() > 0x7E)
                std::abort();
        }
    });
    static const bool entered = [] {
        // A function with a result, one without, and one that sends its arguments back as its result.
        external.addCallback(QStringLiteral("___getFilePaths"), [](const PontivelExternal::Arguments&) {
            Value record = Value::object();
            record.set(QStringLiteral("rootPath"), QStringLiteral("file:///s/wwwSource"));
            return record;
        });
        external.addCallback(QStringLiteral("___onDeviceReady"),
                             [](const PontivelExternal::Arguments&) { return Value(); });
        external.addCallback(QStringLiteral("CalledApp"), [](const PontivelExternal::Arguments& arguments) {
            Value echo = Value::array();
            for (const Value& argument : arguments)
                echo.push(argument);
            return echo;
        });
        return true;
    }();
    (void)entered;

    const QString location = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const PontivelExternal::LocationReading reading =
        PontivelExternal::readLocation(location, QStringLiteral("tuoba:"));
    if (reading.kind == PontivelExternal::LocationKind::Message)
        external.parseCallBack(reading.text);
    return 0;
}
